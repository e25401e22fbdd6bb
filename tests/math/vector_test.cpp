/*
 * Checks the fixed-point maths against exact results, where a raw value of 1000 stands for 1.
 * Integer steps cut off what does not fit, so many expected numbers are the truncated ones and not
 * the nearest ones. Changing the order of scaling, multiplying and dividing therefore shows up
 * here as a different last digit. The cases run from vectors through conversions, matrices and
 * axes to quaternions and curves, and share no state.
 */
#include "core/error.h"
#include "math/conversions.h"
#include "math/laxis.h"
#include "math/lcurve.h"
#include "math/lquaternion.h"
#include "support/expectations.h"

namespace tavro {
namespace {

// Lets a case give a number in thousandths: Raw(1414) is 1.414.
constexpr auto Raw = LFloat::Raw;

TEST(LVector2, MeasuresAndNormalises) {
    EXPECT_EQ(LVector2(3, 4).magnitude(), 5);
    EXPECT_EQ(LVector2(3, 4).sqrMagnitude(), 25);
    EXPECT_EQ(LVector2(3, 4).normalized(), LVector2::Raw(600, 800));
    // So short a vector keeps few digits of its length and comes out at 709, while the longer one
    // below reaches 707.
    EXPECT_EQ(LVector2::Raw(1, 1).normalized(), LVector2::Raw(709, 709));
    EXPECT_EQ(LVector2::one.normalized(), LVector2::Raw(707, 707));
    // A zero length, like the zero divisor below, yields the zero vector and no error.
    EXPECT_EQ(LVector2::zero.normalized(), LVector2::zero);
    EXPECT_EQ(LVector2::one / LFloat::zero, LVector2::zero);
    EXPECT_EQ(LVector2::Angle(LVector2::zero, LVector2::zero), Raw(89942));  // 1570 x 57288 / 1000
}

TEST(LVector2, Rotates) {
    EXPECT_EQ(LVector2::right.Rotate(90), LVector2::up);
    // The static form counts quarter turns clockwise, while the member above takes degrees the
    // other way round. Five turns equal one, so (x, y) becomes (y, -x).
    EXPECT_EQ(LVector2::Rotate(LVector2(1, 2), 5), LVector2(2, -1));
    EXPECT_EQ(LVector2::Rotate(LVector2(1, 2), 3), LVector2(-2, 1));
    EXPECT_THROW(LVector2::Rotate(LVector2::right, -1), OutOfRangeError);
    EXPECT_ERROR(LVector2::one[2], OutOfRangeError, "vector idx invalid2");
}

TEST(LVector2, BezierTruncatesEachHalf) {
    const LVector2 pair[] = {LVector2::Raw(1, 1), LVector2::Raw(2, 1)};
    const LVector2 arch[] = {{0, 0}, {4, 8}, {8, 0}};
    // Both weights are 0.5, and the products are cut before they are added: x is 0 + 1 and y is 0
    // + 0. Adding first would make y 1.
    EXPECT_EQ(LVector2::Bezier(LFloat::half, pair), LVector2::Raw(1, 0));
    EXPECT_EQ(LVector2::Bezier(LFloat::half, arch), LVector2(4, 4));
    EXPECT_EQ(LVector2::Bezier(LFloat::half, std::vector(40, LVector2(2, 6))), LVector2(2, 6));
    // The parameter counts in millionths here, so this is a quarter: 0.375 x (4, 8) + 0.0625 x (8,
    // 0) = (2, 3).
    EXPECT_EQ(LVector2::BezierHighPrecision(Raw(250'000), arch), LVector2(2, 3));
    EXPECT_THROW(LVector2::Bezier(0, {}), OutOfRangeError);
}

TEST(LVector3, HasTwoWaysToNormalise) {
    // Raw 1 is too small to take a useful root from, so the two routes first scale it up, by 128
    // and by 100, and round differently.
    LVector3 tiny = LVector3::Raw(1, 1, 0);
    EXPECT_EQ(tiny.normalized(), LVector3::Raw(707, 707, 0));  // 128000 / 181
    EXPECT_EQ(tiny.Normalize(), LVector3::Raw(709, 709, 0));   // 100000 / 141
    // The height 9 is dropped, 3 and 4 are divided by their length 5, and a turn of 0 gives (z, 0,
    // -x).
    EXPECT_EQ(LVector3(3, 9, 4).RotateY(0), LVector3::Raw(800, 0, -600));
    EXPECT_EQ(LVector3::Cross(LVector3::right, LVector3::up), LVector3::forward);
    EXPECT_EQ(LVector3(Raw(1500), -2, 0).ToString(), "(1.5,-2,0)");
}

TEST(IntVectors, MeasureClampAndPrint) {
    EXPECT_EQ(LVector2Int::Distance({2, 2}, LVector2Int::one), Raw(1414));
    EXPECT_EQ(LVector2Int(50'000, 0).magnitude(), 0);  // Its square wraps to a negative.
    LVector2Int v(5, -5);
    // The lower bound is applied first and the upper one last, so with crossed bounds the upper
    // wins: -5 is raised to 4, then cut to 2.
    v.Clamp({4, 4}, {2, 2});
    EXPECT_EQ(v, LVector2Int(2, 2));
    const LVector3Int v3 = LVector3Int::one;
    // The width of 3 includes the minus sign: 12 - 1 prints as 011 and 0 - 1 as -01.
    EXPECT_EQ((LVector3Int(v) * 6 - LVector3Int::one).ToString("03d"), "(011, 011, -01)");
    // A wrong format is the caller's mistake, said as such, whether it is malformed or asks for another argument.
    EXPECT_ERROR(v3.ToString("q"), ArgumentError, "'q' is no format for an integer");
    EXPECT_ERROR(v3.ToString("}{1"), ArgumentError, "'}{1' is no format for an integer");
    EXPECT_ERROR(LVector3Int::one[-1], OutOfRangeError, "Invalid Vector3Int index addressed: -1!");
}

TEST(Conversions, TruncateFloorAndSaturate) {
    const LVector2 v = LVector2::Raw(-1500, 2999);
    EXPECT_EQ(ToLVector2Int(v), LVector2Int(-1, 2));
    EXPECT_EQ(Floor(v), LVector2Int(-2, 2));
    EXPECT_EQ(ToVector2(v).y, 2999 * 0.001f);
    // This would need the raw value 3,000,000,000, which is over the 32-bit limit, so it stops at
    // the largest one.
    EXPECT_EQ(ToLVector2(glm::vec2(3'000'000, 0)), LVector2::Raw(INT32_MAX, 0));
    // A negative angle has a full turn added: -89.999 becomes 270.001.
    EXPECT_EQ(ToDeg(LVector2::down), Raw(360'000 - 89'999));
}

TEST(LMatrix33, IsStoredByColumn) {
    // The three lists are columns, so (1, 2) is row 1 of the last list. The first column of m * m
    // is 1 x (1, 2, 3) + 2 x (4, 5, 6) + 3 x (7, 8, 9).
    const LMatrix33 m({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    EXPECT_EQ(m(1, 2), 8);
    EXPECT_EQ(m * LVector3(1, 0, 1), LVector3(8, 10, 12));
    EXPECT_EQ((m * m).GetColumn(0), LVector3(30, 36, 42));
    EXPECT_ERROR(m[9], OutOfRangeError, "Invalid matrix index!");
    EXPECT_ERROR(m.GetRow(3), OutOfRangeError, "Invalid row index!");
}

TEST(LAxis3D, ConvertsBothWays) {
    const LAxis3D frame{LVector3::up, LVector3::forward, LVector3::right};
    EXPECT_EQ(frame.WorldToLocal({1, 2, 3}), LVector3(2, 3, 1));
    EXPECT_EQ(frame.LocalToWorld({2, 3, 1}), LVector3(1, 2, 3));
}

TEST(LQuaternion, AllFormsOfAQuarterTurnAgree) {
    // Half of 90 degrees is raw 785, which reads table entry 511: sine 0.706, cosine 0.708.
    const LQuaternion turn(0, 706, 0, 708);
    EXPECT_EQ(LQuaternion::Euler(0, 90, 0), turn);
    EXPECT_EQ(LQuaternion::AngleAxis(90, LVector3(0, 5, 0)), turn);
    // Doubling 0.706 gives 1.412. Then x is 0.708 x 1.412, cut to 0.999, and z is 1 less 0.706 x
    // 1.412, cut to 0.996.
    EXPECT_EQ(turn * LVector3::forward, LVector3::Raw(999, 0, 4));
    EXPECT_EQ(LQuaternion::LookRotation(LVector3::right), LQuaternion(0, 707, 0, 708));
    EXPECT_EQ(LQuaternion::LookRotation(LVector3::back), LQuaternion(0, 1000, 0, 0));
    EXPECT_NEAR(turn.eulerAngles().y.ToFloat(), 90, 0.5);
    EXPECT_NEAR(turn.ToAngleAxis().Angle.ToFloat(), 90, 0.5);
    EXPECT_EQ(LQuaternion::identity.ToAngleAxis().Axis, LVector3::right);
    EXPECT_ERROR(LQuaternion::FromToRotation({}, {}), OutOfRangeError, "Not Available!");
}

TEST(LQuaternion, InterpolatesTheShortWayRound) {
    // Negating all four parts leaves the rotation the same. Without a sign flip, the way from
    // identity would be 270 degrees long, and its middle 135 degrees instead of 45.
    const LQuaternion negatedTurn(0, -706, 0, -708);
    const auto degreesOf = [](LQuaternion q) { return q.eulerAngles().y.ToFloat(); };
    EXPECT_NEAR(degreesOf(LQuaternion::Slerp(LQuaternion::identity, negatedTurn, LFloat::half)), 45, 1);
    EXPECT_NEAR(degreesOf(LQuaternion::Lerp(LQuaternion::identity, negatedTurn, 7)), 90, 1);
    EXPECT_NEAR(degreesOf(LQuaternion::RotateTowards(LQuaternion::identity, negatedTurn, 30)), 30, 1);
}

TEST(LCurveMath, SamplesByDistance) {
    // A section holds its start, its end and its points, whose distances count from the section's
    // start. Distance 22 is 12 into the second one, halfway between the points at 4 and 20, hence
    // (18, 4). Distances beyond either end stop at the end points.
    const LCurveMath curve{
        .CachedLength = 30,
        .LSectionInfos = {{0, 10, {{{0, 0}, 0}, {{10, 0}, 10}}}, {10, 30, {{{10, 0}, 0}, {{10, 4}, 4}, {{26, 4}, 20}}}},
    };
    const std::pair<int32_t, LVector2> cases[] = {
        {-3, {0, 0}}, {5, {5, 0}}, {12, {10, 2}}, {22, {18, 4}}, {99, {26, 4}}};
    for (const auto& [distance, position] : cases) EXPECT_EQ(curve.CalcByDistance(distance), position) << distance;
    // A curve without sections answers with the origin, but a section without points throws.
    EXPECT_EQ(LCurveMath().CalcByDistance(1), LVector2::zero);
    EXPECT_THROW(LCurveSection().CalcByDistance(1), OutOfRangeError);
}

}  // namespace
}  // namespace tavro
