/*
 * Checks the fixed-point 2D collision tests with hand-computed positions on and just beside the
 * border, then the rectangle type. Boxes are given by centre, bounding radius and half size, with
 * an up direction if turned. Touching counts for two boxes but not for a circle against a box. Ray
 * and segment functions differ in what they return: a distance, a fraction, a point or nothing.
 */
#include "math/collision2d.h"

#include "math/lrect.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using namespace Collision2D::Utils;

constexpr LFloat Wide = 100;  // A bounding radius that rejects nothing here.
// Close to unit length: 0.707 on both axes.
constexpr LVector2 Diagonal = LVector2::Raw(707, 707);
constexpr LVector2 Square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(Collision2D, TouchingBoxesOverlapUnlessTheRadiiRejectThem) {
    // The half widths 2 and 3 add up to exactly the distance of 5. One thousandth more separates
    // the boxes, and in the last case the radii 1 + 1 reject a distance of 4 although the boxes
    // overlap.
    EXPECT_TRUE(TestAABBAABB({0, 0}, 2, {2, 1}, {5, 0}, 3, {3, 1}));
    EXPECT_FALSE(TestAABBAABB({0, 0}, Wide, {2, 1}, LVector2::Raw(5001, 0), Wide, {3, 1}));
    EXPECT_FALSE(TestAABBAABB({0, 0}, 1, {2, 1}, {4, 0}, 1, {3, 1}));
}

TEST(Collision2D, ATurnedBoxIsSeparatedOnAnyOfFourAxes) {
    // A long thin box along the diagonal, against a small upright one.
    const std::pair<LVector2, bool> cases[] = {
        {{6, 6}, true}, {{-7, -7}, true}, {{4, -4}, false}, {{8, 9}, false}, {{9, 7}, false}, {{1, -1}, true},
    };
    for (const auto& [position, overlaps] : cases) {
        SCOPED_TRACE(position.ToString());
        EXPECT_EQ(TestAABBOBB(position, Wide, {1, 1}, {}, Wide, {1, 10}, Diagonal), overlaps);
        // A box turned to plain up must give the same answers as the upright one.
        EXPECT_EQ(TestOBBOBB(position, Wide, {1, 1}, LVector2::up, {}, Wide, {1, 10}, Diagonal), overlaps);
    }
    EXPECT_TRUE(TestAABBOBB({11, 0}, Wide, {1, 1}, {}, Wide, {1, 10}, LVector2::right));
}

TEST(Collision2D, ACircleMustReachIntoABox) {
    // The nearest corner is (2, 2), which is (3, 4) away and so exactly the radius of 5. That is
    // not enough.
    EXPECT_FALSE(TestCircleAABB({5, 6}, 5, {}, Wide, {2, 2}));
    EXPECT_TRUE(TestCircleAABB({5, 5}, 5, {}, Wide, {2, 2}));
    EXPECT_TRUE(TestCircleOBB({7, 7}, 1, {}, Wide, {1, 10}, Diagonal));
    EXPECT_FALSE(TestCircleOBB({7, -7}, 1, {}, Wide, {1, 10}, Diagonal));
}

TEST(Collision2D, CirclesAndPointsAgainstAPolygon) {
    // The circle at {4, 4} lies wholly inside, 4 from the nearest edge with a radius of 2, so
    // looking at edges alone would miss it.
    const std::pair<LVector2, bool> circles[] = {
        {{-1, -1}, true}, {{4, -1}, true}, {{4, 4}, true}, {{4, -3}, false}, {{13, 4}, false}, {{-3, -3}, false},
    };
    for (const auto& [center, touches] : circles)
        EXPECT_EQ(TestCirclePolygon(center, 2, Square), touches) << center.ToString();

    // {6, 6} is within the triangle's bounds but beyond its slanted side, where x + y is 10.
    const LVector2 triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(IsPointInPolygon({4, 4}, triangle));
    EXPECT_FALSE(IsPointInPolygon({6, 6}, triangle));
}

TEST(Collision2D, RaysAndSegmentsFindRealCrossings) {
    EXPECT_EQ(TestRaySegment({0, 0}, {1, 0}, {5, -1}, {5, 1}), 5);
    EXPECT_EQ(TestRaySegment({0, 0}, {-1, 0}, {5, -1}, {5, 1}), -1);
    EXPECT_EQ(TestRaySegment({0, 0}, {1, 0}, {5, 1}, {5, 3}), -1);
    // The result is a fraction of the first segment, 1 of 2, with -1 for a miss.
    EXPECT_EQ(TestSegmentSegment({0, 0}, {2, 0}, {1, -1}, {1, 1}), LFloat::half);
    EXPECT_EQ(TestSegmentSegment({0, 0}, {2, 0}, {3, -1}, {3, 1}), -1);
    EXPECT_EQ(TestRayPolygon({-5, 2}, {1, 0}, Square), LVector2(0, 2));
    EXPECT_EQ(TestRayPolygon({-5, 2}, {0, 1}, Square), std::nullopt);
    // The second and fourth arguments are offsets, not end points: the other segment runs from (1,
    // -1) to (1, 1).
    EXPECT_EQ(IntersectSegment({0, 0}, {4, 0}, {1, -1}, {0, 2}), LVector2(1, 0));
    EXPECT_EQ(IntersectSegment({0, 0}, {4, 0}, {5, -1}, {0, 2}), std::nullopt);
}

TEST(Collision2D, RaysAndSegmentsEnterShapes) {
    EXPECT_EQ(TestRayCircle({5, 0}, 2, {0, 0}, {1, 0}), LFloat(3));
    // From inside the circle the result is the way out.
    EXPECT_EQ(TestRayCircle({5, 0}, 2, {5, 0}, {1, 0}), LFloat(2));
    EXPECT_EQ(TestRayCircle({5, 0}, 2, {9, 0}, {1, 0}), std::nullopt);
    // Measured in lengths of the direction: 4 units at 2 each.
    EXPECT_EQ(TestRayAABB({0, 0}, {2, 0}, {4, -1}, {6, 1}), LFloat(2));
    EXPECT_EQ(TestRayAABB({0, 2}, {2, 0}, {4, -1}, {6, 1}), std::nullopt);
    // Turned by 90 degrees, the half height of 4 lies along the ray, which enters at 10 - 4.
    EXPECT_EQ(TestRayOBB({0, 0}, {1, 0}, {10, 0}, {1, 4}, 90), LFloat(6));
    EXPECT_TRUE(TestSegmentAABB({0, 0}, {2000, 0}, {1500, -1}, {1600, 1}));
    EXPECT_FALSE(TestSegmentOBB({0, 0}, {5, 0}, {10, 0}, {1, 4}, 90));
}

TEST(LRect, ExcludesItsUpperEdges) {
    LRect rect = LRect::CreateRect({2, 2}, {1, 2});
    EXPECT_EQ(rect.ToString(), "(x:1, y:0, width:2, height:4)");
    EXPECT_TRUE(rect.Contains(rect.min()));
    EXPECT_FALSE(rect.Contains(rect.max()));
    EXPECT_FALSE(rect.Overlaps({3, 0, 1, 1}));
    // A negative size spans 2 to 5 here, and this overlaps only if the last argument allows for
    // reversed edges.
    EXPECT_FALSE(rect.Overlaps({5, 5, -3, -3}));
    EXPECT_TRUE(rect.Overlaps({5, 5, -3, -3}, true));

    rect.SetCenter({0, 0});
    EXPECT_EQ(rect, LRect::MinMaxRect(-1, -2, 1, 2));
    // Moves the lower corner and leaves the upper one at (1, 2), so the size is halved, whereas
    // SetCenter keeps it.
    rect.SetPosition({0, 0});
    EXPECT_EQ(rect.size(), LVector2(1, 2));
}

}  // namespace
}  // namespace tavro
