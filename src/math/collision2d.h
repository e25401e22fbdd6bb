#pragma once

#include <optional>
#include <span>

#include "math/lmath.h"

/// Overlap tests in the plane.
///
/// A shape is its centre, a bounding radius and, for a box, its half extents; a turned box also has its unit up axis.
/// Every test of two shapes first rejects by the radii, and that alone decides when they are too small.
namespace tavro::Collision2D::Utils {

// Shapes. Touching counts as overlapping, except between a circle and a box.

constexpr bool TestCircleCircle(LVector2 posA, LFloat rA, LVector2 posB, LFloat rB) {
    return (posA - posB).sqrMagnitude() <= LMath::Sqr(rA + rB);
}

constexpr bool TestAABBAABB(LVector2 posA, LFloat rA, LVector2 sizeA, LVector2 posB, LFloat rB, LVector2 sizeB) {
    const LVector2 apart = posA - posB;
    return Abs(apart.x) <= sizeA.x + sizeB.x && Abs(apart.y) <= sizeA.y + sizeB.y &&
           TestCircleCircle(posA, rA, posB, rB);
}

bool TestAABBOBB(LVector2 posA, LFloat rA, LVector2 sizeA, LVector2 posB, LFloat rB, LVector2 sizeB, LVector2 upB);
bool TestOBBOBB(LVector2 posA, LFloat rA, LVector2 sizeA, LVector2 upA, LVector2 posB, LFloat rB, LVector2 sizeB,
                LVector2 upB);
bool TestCircleAABB(LVector2 posA, LFloat rA, LVector2 posB, LFloat rB, LVector2 sizeB);
bool TestCircleOBB(LVector2 posA, LFloat rA, LVector2 posB, LFloat rB, LVector2 sizeB, LVector2 up);

// Polygons.

using Polygon = std::span<const LVector2>;

/// Polygons never collide with each other.
constexpr bool TestPolygonPolygon(Polygon, Polygon) { return false; }
/// For a convex polygon with its vertices in counter-clockwise order.
bool TestCirclePolygon(LVector2 center, LFloat radius, Polygon polygon);
bool IsPointInPolygon(LVector2 point, Polygon polygon);

// Rays and segments. A distance along one is counted in lengths of its direction.

/// How far along the ray it meets the segment, or -1.
LFloat TestRaySegment(LVector2 origin, LVector2 direction, LVector2 p2, LVector2 p3);
/// How far along p0-p1 it meets p2-p3, or -1.
LFloat TestSegmentSegment(LVector2 p0, LVector2 p1, LVector2 p2, LVector2 p3);
/// Where two segments, each a start and a direction, meet.
std::optional<LVector2> IntersectSegment(LVector2 seg1Src, LVector2 seg1Vec, LVector2 seg2Src, LVector2 seg2Vec);

/// The nearest point at which the ray meets an edge.
std::optional<LVector2> TestRayPolygon(LVector2 origin, LVector2 direction, Polygon polygon);

// How far along the ray it first meets the shape.
std::optional<LFloat> TestRayCircle(LVector2 center, LFloat radius, LVector2 origin, LVector2 direction);
std::optional<LFloat> TestRayAABB(LVector2 origin, LVector2 direction, LVector2 min, LVector2 max);
std::optional<LFloat> TestRayOBB(LVector2 origin, LVector2 direction, LVector2 center, LVector2 size, LFloat deg);

bool TestSegmentAABB(LVector2 p1, LVector2 p2, LVector2 min, LVector2 max);
bool TestSegmentOBB(LVector2 p1, LVector2 p2, LVector2 center, LVector2 size, LFloat deg);

}  // namespace tavro::Collision2D::Utils
