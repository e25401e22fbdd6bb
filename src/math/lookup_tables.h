#pragma once

#include <array>
#include <cstdint>

#include "math/lfloat.h"

// The tables behind LMath's trigonometry, in ten-thousandths. Each is computed once, in double precision; no entry
// lies near enough to a rounding boundary for machines to disagree, and a test holds them to their digests.

namespace tavro {

struct LUTSinCos {
    static constexpr int32_t BITS = 12;
    static constexpr int32_t COUNT = 1 << BITS;
    static constexpr int32_t MASK = COUNT - 1;
    static constexpr int32_t FACTOR = 10000;
    static constexpr int32_t NOM_MUL = FACTOR * COUNT;

    /// The entry for nom / den radians. A full turn is 6.2832.
    static constexpr int32_t getIndex(int64_t nom, int64_t den) {
        return Low32(SafeDiv(nom * NOM_MUL, den * 62832)) & MASK;
    }
    static constexpr int32_t getIndex(LFloat radians) { return getIndex(radians._val, LFloat::Precision); }

    static const std::array<int32_t, COUNT>& sin_table();
    static const std::array<int32_t, COUNT>& cos_table();
};

/// The layout of a table over -1 .. 1.
struct LUTArc {
    static constexpr int32_t COUNT = 1024;
    static constexpr int32_t HALF_COUNT = COUNT / 2;
    using Table = std::array<int32_t, COUNT + 1>;

    static int32_t getIndex(LFloat value);
};

struct LUTAcos : LUTArc {
    static const Table& table();
};

struct LUTAsin : LUTArc {
    static const Table& table();
};

/// The first quadrant: entry y * DIM + x is the angle of (x, y).
struct LUTAtan2 {
    static constexpr int32_t BITS = 7;
    static constexpr int32_t BITS2 = 2 * BITS;
    static constexpr int32_t COUNT = 1 << BITS2;
    static constexpr int32_t MASK = COUNT - 1;
    static constexpr int32_t DIM = 1 << BITS;

    static const std::array<int32_t, COUNT>& table();
};

}  // namespace tavro
