/*
 * Pins down the fixed-point arithmetic of headings, turns and moves, where rounding and the choice
 * between "less" and "not more" decide the result. The transform is tested alone first, then
 * through a mover that writes to the transform it was given. Raw values are thousandths.
 */
#include "fight/entities/components/c_mover.h"
#include "fight/entities/components/c_transform2d.h"
#include "support/expectations.h"

namespace tavro {
namespace {

TEST(Transform, ReadsHeadingsClockwiseFromUpButStoresThemFromTheXAxis) {
    CTransform2D transform({100, 200});
    EXPECT_EQ(transform.forward(), LVector2::up);

    transform.Deg = 90;
    EXPECT_EQ(transform.forward(), LVector2::right);
    // Facing right, local up points right and local right points down, so (1, 2) becomes (2, -1)
    // from (100, 200).
    EXPECT_EQ(transform.TransformPoint({1, 2}), LVector2(102, 199));

    // Up lies 90 degrees from the X axis and rounds to 89.999, which forward() then reads
    // clockwise from up, giving right.
    transform.SetForward(LVector2::up);
    EXPECT_EQ(transform.Deg, LFloat::Raw(89'999));
    EXPECT_EQ(transform.forward(), LVector2::right);
}

TEST(Transform, TurnsOneStepTheShorterWayWithoutNormalising) {
    const struct {
        int To, From, Step, Result;
        // Set only when the distance is strictly less than the step: 14 of 15 sets it and lands on
        // the target, 15 of 15 does not. A half turn, 10 to 190, goes upwards.
        bool IsLessDeg;
    } cases[] = {
        {10, 350, 15, 365, false},  // Through 360.
        {1, 359, 15, 374, false},   // Near only across 0, which does not count.
        {350, 10, 15, -5, false},  {25, 10, 15, 25, false},  {24, 10, 15, 24, true},
        {190, 10, 15, 25, false},  {365, -5, 15, 365, true},
    };
    for (const auto& c : cases) {
        const auto turn = CTransform2D::TurnToward(LFloat(c.To), LFloat(c.From), LFloat(c.Step));
        EXPECT_EQ(turn.Deg, LFloat(c.Result)) << c.From << " to " << c.To;
        EXPECT_EQ(turn.IsLessDeg, c.IsLessDeg) << c.From << " to " << c.To;
    }
}

TEST(Transform, MoveToArrivesOnlyFromWithinAStepAndRoundsItsShare) {
    CTransform2D transform;
    // A distance equal to the step reaches the target but does not yet count as arriving; a step
    // of 51 for the same 50 does.
    EXPECT_FALSE(transform.MoveTo({30, 40}, 50));
    EXPECT_EQ(transform.Pos, LVector2(30, 40));
    EXPECT_TRUE(transform.MoveTo({30, 40}, 0));
    EXPECT_TRUE(transform.MoveTo({0, 0}, 51));

    EXPECT_FALSE(transform.MoveTo({300, 0}, 100));
    // The share 100 / 300 is cut to 0.333, and 300 * 0.333 is 99.9.
    EXPECT_EQ(transform.Pos, LVector2::Raw(99'900, 0));
}

TEST(Transform, HashesAndDumpsTheHeadingFirst) {
    const CTransform2D transform(LVector2::Raw(1, 2), LFloat::Raw(3));
    int32_t idx = 0;
    // The raw values 3, 1 and 2 hash to 7, 3 and 5. The heading takes the first prime, 2, and the
    // position the next, 3.
    EXPECT_EQ(transform.GetHash(idx), 1 + 7 * 2 + (3 + 17 * 5) * 3);
    EXPECT_EQ(idx, 2);

    std::string text;
    CTransform2D({1, 2}, 4).DumpStr(text, "\t");
    EXPECT_EQ(text, "\tDeg:4\n\tPos:(1,2)\n");
}

TEST(Mover, AcceleratesBeforeItMovesAndOnlyOnceStarted) {
    CTransform2D transform;
    CMover mover;
    mover.SetTransform(transform);
    mover.SetSpeed({500, 500});
    mover.SetAcceleration({10, 0});
    mover.DoUpdate(1);
    EXPECT_EQ(transform.Pos, LVector2::zero);

    mover.DoStart();
    mover.DoUpdate(LFloat::half);
    // Nothing is left of the speed set before the start: 10 * 0.5 gives 5, and the move already
    // uses that new speed, 5 * 0.5 = 2.5.
    EXPECT_EQ(mover.GetSpeed(), LVector2(5, 0));
    EXPECT_EQ(transform.Pos, LVector2::Raw(2500, 0));
}

}  // namespace
}  // namespace tavro
