/*
 * Steps tweens, transitions and timers through quarter-second engine frames and checks the values,
 * calls and lifetimes that result. Callbacks write to locals of the test, which are compared once
 * RunFrame has returned. Setting engine.Time.Scale to 0 separates what follows scaled time from
 * what runs on regardless.
 */
#include <gmock/gmock.h>

#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets/progress_bar.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using Animation = UiTest;

TEST_F(Animation, ATweenEasesToItsEndAndCompletesOnce) {
    std::vector<float> values;
    int32_t completions = 0;
    ui.Tweens.To(0.0f, 80.0f, {.Seconds = 1, .Ease = TweenEase::QuadInOut, .OnComplete = [&] { ++completions; }},
                 [&](float value) { values.push_back(value); });
    for (int32_t frame = 0; frame < 6; ++frame) engine.RunFrame(0.25f);
    // At a quarter of the time the ease gives 2 * 0.25 * 0.25 = 0.125, so 10, and at three
    // quarters 0.875, so 70. The last two of the six frames add no value.
    EXPECT_THAT(values, ElementsAre(10, 40, 70, 80));
    EXPECT_EQ(completions, 1);
}

TEST_F(Animation, ATweenEndsWithItsTargetOrWhenAnotherKillsIt) {
    const auto never = [](float) { ADD_FAILURE() << "An ended tween stepped."; };
    WidgetGroup& page = Show("{}");
    Tweens::Id victim = 0;
    // victim is captured by reference because its id exists only once the later Start returns.
    // This tween has to step before the other two, or their failing callback would run.
    ui.Tweens.Start({}, [&](float) {
        ui.Tweens.Kill(victim);
        page.Dispose();
    });
    victim = ui.Tweens.Start({.Seconds = 1}, never);
    ui.Tweens.Start({.Seconds = 1, .Target = &page}, never);
    engine.RunFrame(0.25f);
}

TEST_F(Animation, ABarReachesAValueThatIsAskedForEveryFrame) {
    auto& bar = dynamic_cast<ProgressBar&>(Show(R"({"Type": "ProgressBar", "Value": 100})"));
    std::vector<double> shown;
    for (int32_t frame = 0; frame < 3; ++frame) {
        bar.TweenValue(40, 0.5f);
        engine.RunFrame(0.25f);
        shown.push_back(bar.Value());
    }
    // The bar falls from 100 in two steps of 30. If each request restarted the tween from the
    // current value, the second frame would show 55.
    EXPECT_THAT(shown, ElementsAre(70, 40, 40));

    bar.TweenValue(0, 0.5f);
    // Setting a value outright ends the running tween, which would otherwise overwrite the 90 in
    // the next frame.
    bar.SetValue(90);
    engine.RunFrame(0.25f);
    EXPECT_EQ(bar.Value(), 90);
}

TEST_F(Animation, ATransitionMovesItsGroupFromWhereItStandsOnItsClock) {
    WidgetGroup& number = Show(R"({"Y": 500, "Children": [{"Name": "text"}], "Transitions": {"Rise": {"Tracks": [
        {"Property": "Y", "Keys": [[0, 0], [0.5, -100]]},
        {"Target": "text", "Property": "Alpha", "Keys": [[0.25, 1], [0.5, 0]]}]}}})");
    // Completion destroys the widget, so its end is checked through a weak pointer; number dangles
    // after the last frame.
    const std::weak_ptr<Widget> watched = number.weak_from_this();
    Transition& rise = number.GetTransition("Rise");
    rise.Clock = TimeKind::Scaled;
    rise.Play([] { ADD_FAILURE() << "A replaced play completed."; });
    rise.Play([&] { number.Dispose(); });

    engine.RunFrame(0.25f);
    engine.Time.Scale = 0;
    engine.RunFrame(0.25f);
    // Half of the 0.5 seconds adds half of -100 to the starting 500. The second frame adds nothing
    // because this clock is scaled and the scale is 0.
    EXPECT_EQ(number.Position.y, 450);
    EXPECT_EQ(number.GetChild("text").Alpha, 1);

    engine.Time.Scale = 1;
    engine.RunFrame(0.25f);
    EXPECT_TRUE(watched.expired());
}

TEST_F(Animation, ALoopPassesItsMarkOnceARoundEvenWhilePaused) {
    Transition& cycle = Show(R"({"Transitions": {"Cycle":
        {"Duration": 1, "Loops": true, "AutoPlay": true, "Marks": {"Change": 0.5}}}})")
                            .GetTransitionAt(0);
    std::vector<int64_t> frames;
    cycle.SetHook("Change", [&] { frames.push_back(engine.Time.FrameCount); });
    engine.Time.Scale = 0;
    for (int32_t frame = 0; frame < 10; ++frame) engine.RunFrame(0.25f);
    // The loop stands at 0.5 in frame 2 and again every four frames, one round of 1 second.
    EXPECT_THAT(frames, ElementsAre(2, 6, 10));
    EXPECT_THROW(cycle.SetHook("Other", [] {}), DataError);
}

TEST_F(Animation, TimersRunOnUnscaledTimeUntilRemoved) {
    std::string calls;
    engine.Time.Scale = 0;
    ui.Timers.CallLater([&] { calls += "L"; });
    ui.Timers.Repeat(0.375f, [&] { calls += "R"; });
    const UiTimers::Id everyFrame = ui.Timers.EveryFrame([&] { calls += "F"; });
    for (int32_t frame = 1; frame <= 5; ++frame) {
        engine.RunFrame(0.25f);
        calls += ",";
        if (frame == 2) ui.Timers.Remove(everyFrame);
    }
    // Repeat falls due at 0.375, 0.75 and 1.125 seconds, so in frames 2, 3 and 5. Counting anew
    // from the late call at 0.5 would move the second R to frame 4.
    EXPECT_EQ(calls, "LF,RF,R,,R,");
}

}  // namespace
}  // namespace tavro
