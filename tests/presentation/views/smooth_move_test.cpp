#include "presentation/views/smooth_move.h"

#include "support/client/engine_fixture.h"

namespace tavro {
namespace {

/// A view at the origin at tick 0, with ticks of 40 ms, that makes up half its lag each frame.
struct Smoothing : ::testing::Test {
    Vector2 Frame(Vector2 target, int32_t tick, float seconds, bool noLerp = false) {
        const SmoothMove::Frame frame{
            .WorldTick = tick, .TickSeconds = 0.04f, .ElapseSeconds = seconds, .FixRatio = 0.5f, .NoLerp = noLerp};
        return Shown = Move.Follow(Shown, target, frame);
    }

    SmoothMove Move;
    Vector2 Shown{0, 0};
};

TEST_F(Smoothing, PlaysAStepOverItsTickAndOvershootsInAStall) {
    EXPECT_NEAR_VECTOR(Frame({40, -80}, 1, 0.01f), 10, -20);
    // A quarter of the step again, less half of the 10 by which the 30 still to go falls short of a step.
    EXPECT_NEAR_VECTOR(Frame({40, -80}, 1, 0.01f), 15, -30);
    for (int frame = 0; frame < 30; ++frame) Frame({40, -80}, 1, 0.04f);
    EXPECT_NEAR_VECTOR(Shown, 80, -160);
}

TEST_F(Smoothing, SpreadsTwoTicksOverTwoTickLengths) { EXPECT_NEAR_VECTOR(Frame({80, 0}, 2, 0.02f), 20, 0); }

TEST_F(Smoothing, SnapsAfterAJumpOrALongFrameOrWhenTold) {
    EXPECT_NEAR_VECTOR(Frame({500, 0}, 1, 0.01f), 500, 0);
    EXPECT_NEAR_VECTOR(Frame({500, -500}, 2, 0.01f), 500, -500);
    EXPECT_NEAR_VECTOR(Frame({510, -500}, 3, 0.21f), 510, -500);
    EXPECT_NEAR_VECTOR(Frame({1009, -500}, 4, 0.01f), 634.75, -500);
    EXPECT_NEAR_VECTOR(Frame({700, -500}, 5, 0.01f, true), 700, -500);
    // Nothing of the earlier steps is left.
    EXPECT_NEAR_VECTOR(Frame({700, -500}, 5, 0.01f), 700, -500);
}

}  // namespace
}  // namespace tavro
