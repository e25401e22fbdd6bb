/*
 * Packs extents into batches of sixteen lanes and finds those that overlap a given one. `Add`
 * fills the batches in order, and `FindOverlap` first tests a whole batch, then looks at single
 * lanes only where something was hit.
 */
#include "fight/systems/extent_list.h"

namespace tavro {

// Unused lanes are inside out, so that next to nothing overlaps them.
ExtentList::Batch::Batch() {
    using Limits = std::numeric_limits<Extent::Coordinate>;
    MinX.fill(Limits::max());
    MinY.fill(Limits::max());
    MaxX.fill(Limits::min());
    MaxY.fill(Limits::min());
}

// Neither of the two takes a branch, which is what lets the compiler use vector instructions.
inline bool ExtentList::Batch::Overlaps(size_t lane, Extent other) const {
    const int32_t overlapsInX = int32_t{MinX[lane] <= other.MaxX} & int32_t{other.MinX <= MaxX[lane]};
    const int32_t overlapsInY = int32_t{MinY[lane] <= other.MaxY} & int32_t{other.MinY <= MaxY[lane]};
    return (overlapsInX & overlapsInY) != 0;
}

inline bool ExtentList::Batch::AnyOverlaps(Extent other) const {
    Extent::Coordinate overlaps = 0;
    for (size_t lane = 0; lane < BatchSize; ++lane) overlaps |= Overlaps(lane, other);
    return overlaps != 0;
}

void ExtentList::Clear() {
    m_Batches.clear();
    m_Size = 0;
}

void ExtentList::Add(Extent extent) {
    // Lane 0 means that no batch has room: the 17th extent arrives with `m_Size` at 16 and opens
    // the second batch.
    const size_t lane = m_Size++ % BatchSize;
    Batch& batch = lane == 0 ? m_Batches.emplace_back() : m_Batches.back();
    batch.MinX[lane] = extent.MinX;
    batch.MaxX[lane] = extent.MaxX;
    batch.MinY[lane] = extent.MinY;
    batch.MaxY[lane] = extent.MaxY;
}

size_t ExtentList::FindOverlap(Extent other, size_t start) const {
    // Begins at the batch that holds `start`: from 20 it tests batch 1 with `first` at 16, and
    // lanes 0 to 3 are skipped below.
    for (size_t first = start - start % BatchSize; first < m_Size; first += BatchSize) {
        const Batch& batch = m_Batches[first / BatchSize];
        if (!batch.AnyOverlaps(other)) continue;

        // Stops at the size, because an extent that spans the whole coordinate range overlaps even
        // unused lanes.
        const size_t end = std::min(first + BatchSize, m_Size);
        for (size_t index = std::max(first, start); index < end; ++index) {
            if (batch.Overlaps(index - first, other)) return index;
        }
    }
    return m_Size;
}

}  // namespace tavro
