/*
 * Tests points and rectangles against each other and maps fractions to points, working straight on
 * the stored corners.
 */
#include "math/lrect.h"

#include "core/text.h"
#include "math/lmath.h"

namespace tavro {

// Of two rectangles that share an edge, only one can hold a point on it.
bool LRect::Contains(LVector2 point) const { return point.x >= x && point.x < xMax && point.y >= y && point.y < yMax; }

bool LRect::Overlaps(LRect other, bool allowInverse) const {
    // Both copies are in order now, so the second call goes straight to the comparison.
    if (allowInverse) return OrderMinMax(*this).Overlaps(OrderMinMax(other));
    // Strict tests: rectangles that merely touch do not overlap.
    return x < other.xMax && other.x < xMax && y < other.yMax && other.y < yMax;
}

LRect LRect::OrderMinMax(LRect rect) {
    if (rect.xMax < rect.x) std::swap(rect.x, rect.xMax);
    if (rect.yMax < rect.y) std::swap(rect.y, rect.yMax);
    return rect;
}

// (0, 0) is the lower corner and (1, 1) the upper; fractions beyond these give points outside.
LVector2 LRect::NormalizedToPoint(LRect rect, LVector2 normalized) {
    return {LMath::Lerp(rect.x, rect.xMax, normalized.x), LMath::Lerp(rect.y, rect.yMax, normalized.y)};
}

int32_t LRect::GetHashCode() const {
    return x.GetHashCode() ^ (xMax.GetHashCode() << 2) ^ (y.GetHashCode() >> 2) ^ (yMax.GetHashCode() >> 1);
}

std::string LRect::ToString() const { return Format("(x:{0}, y:{1}, width:{2}, height:{3})", x, y, width(), height()); }

}  // namespace tavro
