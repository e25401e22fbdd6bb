/*
 * Keeps a rectangle as two corners and derives width, height, size and center from them.
 * Constructors and Set take a position and a size, and the upper corner is worked out at once. A
 * setter that moves one corner therefore changes the size, while SetCenter moves both and keeps
 * it.
 */
#pragma once

#include <string>

#include "math/lvector3.h"

namespace tavro {

/// A fixed-point rectangle, held as its lower and upper corners. The upper edges are not part of it.
struct LRect {
    static const LRect zero;

    constexpr LRect() = default;
    // The last two arguments are lengths: (1, 2, 3, 4) gives the upper corner (4, 6).
    constexpr LRect(LFloat x, LFloat y, LFloat width, LFloat height) : x(x), y(y), xMax(x + width), yMax(y + height) {}
    constexpr LRect(LVector2 position, LVector2 size) : LRect(position.x, position.y, size.x, size.y) {}
    // Center (5, 5) with half size (2, 1) spans (3, 4) to (7, 6).
    static constexpr LRect CreateRect(LVector2 center, LVector2 halfSize) { return {center - halfSize, halfSize * 2}; }
    // The constructor adds back what is subtracted here, and fixed point does both without
    // rounding.
    static constexpr LRect MinMaxRect(LFloat xMin, LFloat yMin, LFloat xMax, LFloat yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr LFloat width() const { return xMax - x; }
    constexpr LFloat height() const { return yMax - y; }
    constexpr LVector2 position() const { return {x, y}; }
    constexpr LVector2 min() const { return {x, y}; }
    constexpr LVector2 max() const { return {xMax, yMax}; }
    constexpr LVector2 size() const { return max() - min(); }
    constexpr LVector2 halfSize() const { return size() / 2; }
    constexpr LVector2 center() const { return (min() + max()) / 2; }

    constexpr void Set(LFloat left, LFloat bottom, LFloat width, LFloat height) {
        *this = {left, bottom, width, height};
    }
    // The lower edge stays and the upper one moves.
    constexpr void SetWidth(LFloat width) { xMax = x + width; }
    constexpr void SetHeight(LFloat height) { yMax = y + height; }
    constexpr void SetSize(LVector2 size) { *this = {min(), size}; }
    // Passes on the full size rather than twice the half, so rounding in halfSize() cannot change
    // it.
    constexpr void SetCenter(LVector2 center) { *this = {center - halfSize(), size()}; }
    // The upper corner stays where it is, so the size changes.
    constexpr void SetMin(LVector2 min) { *this = MinMaxRect(min.x, min.y, xMax, yMax); }
    constexpr void SetMax(LVector2 max) { *this = MinMaxRect(x, y, max.x, max.y); }
    /// Moves only the lower corner, like SetMin.
    constexpr void SetPosition(LVector2 position) { SetMin(position); }

    bool Contains(LVector2 point) const;
    /// With `allowInverse`, either rectangle may have its corners the wrong way round.
    bool Overlaps(LRect other, bool allowInverse = false) const;

    static LRect OrderMinMax(LRect rect);
    static LVector2 NormalizedToPoint(LRect rect, LVector2 normalized);

    constexpr bool Equals(const LRect& other) const { return *this == other; }
    friend constexpr bool operator==(const LRect& a, const LRect& b) = default;
    int32_t GetHashCode() const;
    std::string ToString() const;

    // Nothing keeps the corners in order. A negative width puts xMax below x, and then Contains is
    // false for every point until OrderMinMax swaps them.
    LFloat x;
    LFloat y;
    LFloat xMax;
    LFloat yMax;
};

inline constexpr LRect LRect::zero;

}  // namespace tavro
