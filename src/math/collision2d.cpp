/*
 * Answers whether, and for lines also where, fixed-point shapes meet. Boxes are compared by their
 * extents along each other's axes, while a line against a turned box is itself rotated, so that
 * the upright test can serve. Segment and polygon tests for rays rest on CrossSegment, box tests
 * on EnterBox. Products and quotients are rounded, so reordering them can change a result.
 */
#include "math/collision2d.h"

#include <algorithm>

#include "core/checked.h"

namespace tavro::Collision2D::Utils {
namespace {

// A hit never has a negative distance, so callers can test for t >= 0.
constexpr LFloat Miss = LFloat::negOne;

constexpr bool IsFraction(LFloat t) { return t >= 0 && t <= 1; }

/// The cross product in raw units squared.
constexpr int64_t RawCross(LVector2 a, LVector2 b) { return a.x._val * b.y._val - a.y._val * b.x._val; }

/// Whether a circle at `offset` from a box's centre, along the box's axes, reaches into the box.
bool ReachesBox(LVector2 offset, LFloat radius, LVector2 size) {
    // The gaps run from the box's nearest point and are zero within its extent. For half extents 2
    // and 1, an offset of (5, 5) leaves gaps of 3 and 4, so a radius of 5 only touches and does
    // not count.
    const LFloat gapX = LMath::Max(Abs(offset.x) - size.x, 0);
    const LFloat gapY = LMath::Max(Abs(offset.y) - size.y, 0);
    return gapX * gapX + gapY * gapY < radius * radius;
}

/// Whether two boxes overlap along one of the first one's axes, on which it reaches `extent`.
bool OverlapAlong(LVector2 axis, LFloat extent, LVector2 apart, LVector2 otherSize, LVector2 otherUp) {
    // This is half the shadow that the other box casts on the axis; the absolute values make it
    // the same for either direction of its axes.
    const LFloat otherExtent =
        Abs(LVector2::Dot(axis, RightVec(otherUp))) * otherSize.x + Abs(LVector2::Dot(axis, otherUp)) * otherSize.y;
    return Abs(LVector2::Dot(apart, axis)) <= extent + otherExtent;
}

enum class EdgeVerdict { Touches, Outside, Inside, NotBeside };

// Tells where a circle lies relative to one edge of a counter-clockwise polygon. The foot of the
// perpendicular is on the edge when `along` is between 0 and the squared length; an edge without
// length is turned away before the division. For the edge (0, 0) to (4, 0), centre (2, -3) and
// radius 1, the foot is (2, 0) and `outward` is 3, so the circle is outside.
EdgeVerdict ExamineEdge(LVector2 center, LFloat radius, LVector2 from, LVector2 to) {
    const LVector2 edge = to - from;
    const LFloat sqrLength = edge.sqrMagnitude();
    const LFloat along = LVector2::Dot(edge, center - from);
    if (sqrLength == 0 || along < 0 || along > sqrLength) return EdgeVerdict::NotBeside;

    const LVector2 toEdge = from + edge * (along / sqrLength) - center;
    if (toEdge.sqrMagnitude() <= radius * radius) return EdgeVerdict::Touches;

    const LFloat outward = edge.x > 0 ? toEdge.y : edge.x < 0 ? -toEdge.y : edge.y > 0 ? -toEdge.x : toEdge.x;
    return outward > 0 ? EdgeVerdict::Outside : EdgeVerdict::Inside;
}

/// How far along a line it meets the segment p2-p3.
std::optional<LFloat> CrossSegment(LVector2 origin, LVector2 direction, LVector2 p2, LVector2 p3) {
    const LVector2 segment = p3 - p2;
    // Parallel lines give zero and count as no meeting, even when they coincide. The first
    // quotient is the place on p2-p3 and has to be from 0 to 1; the returned one is unbounded, and
    // negative behind the origin. From (0, 0) along (1, 0), the segment (3, -1) to (3, 1) is met
    // at its 0.5, at distance 3.
    const LFloat denominator = LVector2::Cross(segment, direction);
    if (denominator == 0 || !IsFraction(LVector2::Cross(direction, p2 - origin) / denominator)) return std::nullopt;
    return LVector2::Cross(segment, p2 - origin) / denominator;
}

/// The slab test: where a line enters a box, at most `exit` along it. `along` turns an offset on an axis, given the
/// direction's component there, into a distance along the line.
std::optional<LFloat> EnterBox(LVector2 origin, LVector2 direction, LVector2 min, LVector2 max, LFloat exit,
                               auto along) {
    // Starting at 0 makes an origin inside the box a hit at 0 and rules out a box that lies
    // behind.
    LFloat entry = 0;
    for (const int32_t axis : {0, 1}) {
        // A line parallel to this pair of sides never crosses them, and dividing by its component
        // would fail; the origin alone decides.
        if (direction[axis] == 0) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return std::nullopt;
            continue;
        }
        const LFloat atMin = along(min[axis] - origin[axis], direction[axis]);
        const LFloat atMax = along(max[axis] - origin[axis], direction[axis]);
        // A negative component swaps the near and far side, hence the minimum and maximum. From
        // (0, 0) along (1, 1), a box from (2, 1) to (4, 3) gives 2 to 4 and 1 to 3, so the line is
        // inside from 2 to 3.
        entry = LMath::Max(entry, LMath::Min(atMin, atMax));
        exit = LMath::Min(exit, LMath::Max(atMin, atMax));
        if (exit < entry) return std::nullopt;
    }
    return entry;
}

}  // namespace

bool TestAABBOBB(LVector2 posA, LFloat rA, LVector2 sizeA, LVector2 posB, LFloat rB, LVector2 sizeB, LVector2 upB) {
    if (!TestCircleCircle(posA, rA, posB, rB)) return false;

    // Unlike a dot product, each product here is truncated by itself.
    const LVector2 apart = posA - posB;
    const LFloat tilt = Abs(upB.x);
    const LFloat upright = Abs(upB.y);
    // The first two lines compare along A's axes, the last two along B's, whose right axis is
    // (upB.y, -upB.x). One axis with a gap is enough to part the boxes. With all half extents 1
    // and B turned by 45 degrees, the reach along x is about 2.414.
    return Abs(apart.x) <= tilt * sizeB.y + sizeA.x + upright * sizeB.x &&
           Abs(apart.y) <= upright * sizeB.y + sizeA.y + tilt * sizeB.x &&
           Abs(apart.x * upB.y + apart.y * -upB.x) <= tilt * sizeA.y + sizeB.x + upright * sizeA.x &&
           Abs(apart.x * upB.x + apart.y * upB.y) <= upright * sizeA.y + sizeB.y + tilt * sizeA.x;
}

bool TestOBBOBB(LVector2 posA, LFloat rA, LVector2 sizeA, LVector2 upA, LVector2 posB, LFloat rB, LVector2 sizeB,
                LVector2 upB) {
    const LVector2 apart = posA - posB;
    return TestCircleCircle(posA, rA, posB, rB) && OverlapAlong(RightVec(upA), sizeA.x, apart, sizeB, upB) &&
           OverlapAlong(upA, sizeA.y, apart, sizeB, upB) && OverlapAlong(RightVec(upB), sizeB.x, apart, sizeA, upA) &&
           OverlapAlong(upB, sizeB.y, apart, sizeA, upA);
}

bool TestCircleAABB(LVector2 posA, LFloat rA, LVector2 posB, LFloat rB, LVector2 sizeB) {
    return TestCircleCircle(posA, rA, posB, rB) && ReachesBox(posA - posB, rA, sizeB);
}

bool TestCircleOBB(LVector2 posA, LFloat rA, LVector2 posB, LFloat rB, LVector2 sizeB, LVector2 up) {
    // Measured along the box's own axes, the offset can go through the same check as for an
    // upright box.
    const LVector2 offset(LVector2::Dot(RightVec(up), posA - posB), LVector2::Dot(up, posA - posB));
    return TestCircleCircle(posA, rA, posB, rB) && ReachesBox(offset, rA, sizeB);
}

bool TestCirclePolygon(LVector2 center, LFloat radius, Polygon polygon) {
    if (polygon.empty()) return false;

    const auto clearance = [&](LVector2 vertex) { return (center - vertex).sqrMagnitude() - radius * radius; };
    // The squared radius is the same for every vertex, so the smallest clearance belongs to the
    // nearest one.
    const size_t nearest = std::ranges::min_element(polygon, {}, clearance) - polygon.begin();
    if (clearance(polygon[nearest]) <= 0) return true;

    // The size is added before the subtraction because the index is unsigned: vertex 0 of 4 gives
    // 3. A single vertex makes two edges without length, so only the check above can report a hit.
    const LVector2 before = polygon[(nearest + polygon.size() - 1) % polygon.size()];
    const LVector2 after = polygon[(nearest + 1) % polygon.size()];
    const EdgeVerdict first = ExamineEdge(center, radius, before, polygon[nearest]);
    const EdgeVerdict second = ExamineEdge(center, radius, polygon[nearest], after);
    if (first == EdgeVerdict::Touches || first == EdgeVerdict::Outside) return first == EdgeVerdict::Touches;

    // Beside neither edge, the circle lies off the corner, which it does not reach.
    const bool isOffTheCorner = first == EdgeVerdict::NotBeside && second == EdgeVerdict::NotBeside;
    return second != EdgeVerdict::Outside && !isOffTheCorner;
}

bool IsPointInPolygon(LVector2 point, Polygon polygon) {
    LVector2 min = At(polygon, 0, "the polygon");
    LVector2 max = min;
    for (const LVector2 vertex : polygon) {
        min.Min(vertex);
        max.Max(vertex);
    }
    if (point.x < min.x || point.x > max.x || point.y < min.y || point.y > max.y) return false;

    bool isInside = false;
    LVector2 previous = polygon.back();
    for (const LVector2 vertex : polygon) {
        const LVector2 edge = previous - vertex;
        // Being strict on one side counts a vertex at the point's height for just one of two edges
        // passing through it. A level edge never straddles, so edge.y is not zero in the division.
        const bool straddles = (vertex.y > point.y) != (previous.y > point.y);
        // Each edge crossed to the right of the point flips the answer. For the point (1, 2) and
        // the edge from (4, 4) to (0, 0), the crossing is at x = 2, so it flips.
        if (straddles && point.x < vertex.x + edge.x * (point.y - vertex.y)._val / edge.y._val) isInside = !isInside;
        previous = vertex;
    }
    return isInside;
}

LFloat TestRaySegment(LVector2 origin, LVector2 direction, LVector2 p2, LVector2 p3) {
    const LFloat t = CrossSegment(origin, direction, p2, p3).value_or(Miss);
    return t >= 0 ? t : Miss;
}

LFloat TestSegmentSegment(LVector2 p0, LVector2 p1, LVector2 p2, LVector2 p3) {
    // The direction is the whole segment, so a distance above 1 lies past p1.
    const LFloat t = TestRaySegment(p0, p1 - p0, p2, p3);
    return IsFraction(t) ? t : Miss;
}

std::optional<LVector2> IntersectSegment(LVector2 seg1Src, LVector2 seg1Vec, LVector2 seg2Src, LVector2 seg2Vec) {
    const int64_t denominator = RawCross(seg1Vec, seg2Vec);
    if (denominator == 0) return std::nullopt;

    // The ends of the segments count only when the denominator is positive.
    const auto isWithin = [&](int64_t share) {
        return denominator > 0 ? share >= 0 && share <= denominator : share < 0 && share > denominator;
    };
    // Both shares are compared with the denominator undivided, so no rounding decides a hit. For
    // (0, 0) with (4, 0) and (2, -1) with (0, 2), in whole units, the denominator is 8 and both
    // shares are 4, which gives (2, 0).
    const int64_t alongFirst = RawCross(seg2Vec, seg1Src - seg2Src);
    const int64_t alongSecond = RawCross(seg1Vec, seg1Src - seg2Src);
    if (!isWithin(alongFirst) || !isWithin(alongSecond)) return std::nullopt;

    const LVector2 point = seg1Src + seg1Vec * (LFloat(alongFirst) / denominator);
    return LVector2::Raw(Low32(point.x._val), Low32(point.y._val));
}

std::optional<LVector2> TestRayPolygon(LVector2 origin, LVector2 direction, Polygon polygon) {
    std::optional<LFloat> nearest;
    for (size_t i = 0; i < polygon.size(); ++i) {
        // The remainder closes the polygon with an edge from the last vertex to the first.
        const LFloat t = TestRaySegment(origin, direction, polygon[i], polygon[(i + 1) % polygon.size()]);
        if (t >= 0) nearest = LMath::Min(nearest.value_or(t), t);
    }
    if (!nearest) return std::nullopt;
    return origin + direction * *nearest;
}

std::optional<LFloat> TestRayCircle(LVector2 center, LFloat radius, LVector2 origin, LVector2 direction) {
    const LVector2 fromCenter = origin - center;
    const LFloat a = direction.sqrMagnitude();
    const LFloat b = 2 * LVector2::Dot(direction, fromCenter);
    const LFloat discriminant = b * b - 4 * a * (fromCenter.sqrMagnitude() - radius * radius);
    if (discriminant < 0) return std::nullopt;

    const LFloat root = LMath::Sqrt(discriminant);
    // The smaller root comes first, so an origin inside the circle gets the way out instead. For
    // centre (5, 0), radius 2 and direction (1, 0), the origin (0, 0) gives 3, and the centre
    // itself gives 2. The direction must not be zero, since both roots are divided by it.
    for (const LFloat t : {(-b - root) / (2 * a), (root - b) / (2 * a)}) {
        if (t >= 0) return t;
    }
    return std::nullopt;
}

std::optional<LFloat> TestRayAABB(LVector2 origin, LVector2 direction, LVector2 min, LVector2 max) {
    const auto along = [](LFloat offset, LFloat component) { return offset * (1 / component); };
    return EnterBox(origin, direction, min, max, LFloat::MaxValue, along);
}

std::optional<LFloat> TestRayOBB(LVector2 origin, LVector2 direction, LVector2 center, LVector2 size, LFloat deg) {
    // Rotating the ray about the box's centre keeps its lengths, so the distance holds for the
    // unrotated ray too.
    return TestRayAABB((origin - center).Rotate(deg), direction.Rotate(deg), -size, size);
}

bool TestSegmentAABB(LVector2 p1, LVector2 p2, LVector2 min, LVector2 max) {
    // The reciprocal of a long segment would round to nothing, so it is taken a thousand times too large.
    const auto along = [](LFloat offset, LFloat component) { return offset * (1000 / component) * LFloat::EPSILON; };
    // The limit of 1 ends the line at p2; a segment wholly inside the box counts, as it enters at
    // 0.
    return EnterBox(p1, p2 - p1, min, max, 1, along).has_value();
}

bool TestSegmentOBB(LVector2 p1, LVector2 p2, LVector2 center, LVector2 size, LFloat deg) {
    return TestSegmentAABB((p1 - center).Rotate(deg), (p2 - center).Rotate(deg), -size, size);
}

}  // namespace tavro::Collision2D::Utils
