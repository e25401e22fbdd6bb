#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "fight/framework/snapshot.h"
#include "math/lvector2.h"

namespace tavro {

/// A coarse upright rectangle. Rounding and clamping keep coordinates in order, so two shapes that overlap always have
/// extents that do: extents can rule a touch out, but never in.
struct Extent {
    using Coordinate = int16_t;

    static Extent Around(LVector2 center, LVector2 reach) {
        return {Coarse(center.x - reach.x), Coarse(center.x + reach.x), Coarse(center.y - reach.y),
                Coarse(center.y + reach.y)};
    }

    /// In steps of 1024 thousandths: about one unit.
    static Coordinate Coarse(LFloat value) {
        using Limits = std::numeric_limits<Coordinate>;
        return static_cast<Coordinate>(std::clamp<int64_t>(value._val >> 10, Limits::min(), Limits::max()));
    }

    Coordinate MinX, MaxX, MinY, MaxY;
};

/// Extents packed side by side, so that the processor compares many of them at a time.
class ExtentList {
public:
    void Clear();
    void Add(Extent extent);

    /// The index of the first extent from `start` on that overlaps `other`, or the size of the list.
    size_t FindOverlap(Extent other, size_t start) const;

private:
    static constexpr size_t BatchSize = 16;

    struct Batch {
        Batch();

        bool Overlaps(size_t lane, Extent other) const;
        bool AnyOverlaps(Extent other) const;

        std::array<Extent::Coordinate, BatchSize> MinX, MaxX, MinY, MaxY;
    };

    ScratchList<Batch> m_Batches;
    size_t m_Size = 0;
};

}  // namespace tavro
