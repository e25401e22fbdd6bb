/*
 * Checks the frame loop and the services around it: scheduler, clock, input, signals, preferences
 * and random numbers. A frame runs its phases in a fixed order, whatever the order of
 * registration, and an exception in one callback is logged without stopping the others. Much here
 * is about callbacks that change what is being run, by cancelling, adding or destroying during the
 * call. A frame lasts 0.125 s, from which the delays are counted.
 */
#include "platform/engine/engine.h"

#include <set>

#include "core/file.h"
#include "platform/engine/audio.h"
#include "support/client/engine_fixture.h"
#include "support/expectations.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Frames = EngineFixture;

// Turns a plain function into a behaviour, so that a case can act in the behaviours' step of a
// frame.
struct Updater : Behaviour {
    explicit Updater(std::function<void()> update) : Update(std::move(update)) {}
    void OnUpdate(float) override { Update(); }

    std::function<void()> Update;
};

TEST_F(Frames, RunTheirStepsInOrder) {
    std::string steps;
    // The step is captured by value because the parameter is gone when the callback runs; only the
    // shared string is a reference.
    const auto note = [&](std::string step) { return [&steps, step] { steps += step + " "; }; };
    // The handlers are connected in a scrambled order, so the result can come only from the
    // phases. Detach lets a handler stay on although the returned subscription is not kept.
    Engine.On(FramePhase::EndOfFrame, note("end")).Detach();
    Engine.DrawOverlay.Connect([&](DrawList&) { steps += "draw "; }).Detach();
    Engine.On(FramePhase::Camera, note("camera")).Detach();
    Engine.On(FramePhase::Tweens, note("tweens")).Detach();
    Engine.Root().Add<Updater>(note("behaviours"));
    Engine.On(FramePhase::Views, note("views")).Detach();
    Engine.On(FramePhase::Logic, note("logic")).Detach();
    Engine.On(FramePhase::Events, note("events")).Detach();
    Engine.On(FramePhase::Loads, note("loads")).Detach();
    Engine.On(FramePhase::Timers, note("timers")).Detach();
    Engine.Scheduler.NextFrame(note("later"));
    Engine.On(FramePhase::Input, note("input")).Detach();

    RunFrames(1);
    EXPECT_EQ(steps, "input later timers loads events logic views behaviours tweens camera draw end ");
}

TEST_F(Frames, GoOnAfterAnErrorAndLogIt) {
    bool reachedNext = false;
    Engine.Scheduler.StartRoutine([]() -> bool { throw DataError("routine"); });
    Engine.On(FramePhase::Logic, [] { throw DataError("handler"); }).Detach();
    Engine.On(FramePhase::Logic, [&] { reachedNext = true; }).Detach();
    Engine.Root().Add<Updater>([] { throw DataError("behaviour"); });

    RunFrames(2);
    EXPECT_TRUE(reachedNext);
    // The routine appears once because it is dropped when it throws, while the handler and the
    // behaviour are called again in the second frame.
    EXPECT_THAT(TakeErrors(), ElementsAre("routine", "handler", "behaviour", "handler", "behaviour"));
}

TEST_F(Frames, DelayedCallsFollowTheirOwnClock) {
    std::vector<std::string> calls;
    // Both calls wait 0.25 s. At half speed a frame counts 0.0625 s for the scaled one, which
    // takes four frames, while the unscaled one is due after two.
    Engine.Scheduler.After(0.25f, [&] { calls.push_back("scaled"); });
    Engine.Scheduler.After(0.25f, [&] { calls.push_back("unscaled"); }, TimeKind::Unscaled);
    Engine.Scheduler.Cancel(Engine.Scheduler.NextFrame([&] { calls.push_back("cancelled"); }));
    Engine.Time.Scale = 0.5f;

    RunFrames(3);
    EXPECT_THAT(calls, ElementsAre("unscaled"));
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("unscaled", "scaled"));
    EXPECT_EQ(Engine.Time.Delta, 0.0625f);
    EXPECT_EQ(Engine.Time.UnscaledDelta, 0.125f);
}

// A task that goes frees what it holds, which may ask for another task.
TEST_F(Frames, ATaskCancelledByAnEarlierOneInItsFrameDoesNotRunAndOneThatEndsMayAskForAnotherAsItIsFreed) {
    std::vector<std::string> calls;
    Scheduler::TaskId cancelled = 0;
    // The id is captured by reference, as the task to cancel gets its number only in the next
    // statement.
    Engine.Scheduler.NextFrame([&] { Engine.Scheduler.Cancel(cancelled); });
    cancelled = Engine.Scheduler.NextFrame([&] { calls.push_back("cancelled"); });
    // A shared pointer runs its deleter even when it points to nothing, so this is a hook for the
    // moment when the last owner goes.
    std::shared_ptr<void> asksAsItIsFreed(nullptr, [&](void*) {
        Engine.Scheduler.NextFrame([&] { calls.push_back("asked for as the other was freed"); });
    });
    // Moving makes the task the only owner. With a copy left in the test, the deleter would not
    // run as the task is freed.
    Engine.Scheduler.NextFrame([asks = std::move(asksAsItIsFreed)] {});

    RunFrames(1);
    EXPECT_THAT(calls, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("asked for as the other was freed"));
}

TEST_F(Frames, ACallAskedForByAnotherWaitsAFrameEvenWhilePaused) {
    Engine.Time.Scale = 0;
    int64_t frame = 0;
    // The inner call is made during frame 1 and runs in frame 2, not in the same one. It counts
    // frames and not time, so a scale of 0 does not hold it up.
    Engine.Scheduler.NextFrame([&] { Engine.Scheduler.NextFrame([&] { frame = Engine.Time.FrameCount; }); });
    RunFrames(3);
    EXPECT_EQ(frame, 2);
}

TEST_F(Frames, KeyEdgesLastOneFrameAndTouchesUntilTheyEnd) {
    Input& input = Engine.Input;
    // Down and up within one frame must both be seen, or a quick tap would be lost.
    input.ReportKey(Key::W, true);
    input.ReportKey(Key::W, false);
    // Touch 1 moves without having begun and is ignored, so the two events below belong to touch
    // 2.
    input.ReportTouch({1, TouchPhase::Moved, {1, 1}});
    input.ReportTouch({2, TouchPhase::Began, {2, 2}});
    input.ReportTouch({2, TouchPhase::Moved, {3, 4}});
    EXPECT_TRUE(input.WentDown(Key::W) && input.WentUp(Key::W));
    EXPECT_EQ(input.TouchEvents().size(), 2u);

    RunFrames(1);
    EXPECT_FALSE(input.WentDown(Key::W) || input.WentUp(Key::W));
    EXPECT_THAT(input.TouchEvents(), IsEmpty());
    EXPECT_NEAR_VECTOR(input.Touches().at(0).Position, 3, 4);

    input.ReportTouch({2, TouchPhase::Ended, {3, 4}});
    EXPECT_THAT(input.Touches(), IsEmpty());
}

TEST(Restart, DropsEverythingOfTheOldRun) {
    // Declared before the engine so that it outlives it and can still be asked about the voice.
    NullBackend backend;
    // The callbacks below hold copies, so a use count back at 1 proves that they were freed.
    const auto held = std::make_shared<int>();
    Subscription outlivesTheEngine;
    {
        Engine engine(backend);
        EXPECT_THROW(Engine second(backend), InvalidOperationError);
        // The subscription is still alive when the engine goes, and even so the handler and its
        // copy of held must be released.
        outlivesTheEngine = engine.On(FramePhase::Logic, [&engine, held] { engine.RequestRestart(); });
        engine.Scheduler.After(100, [held] {});
        engine.Root().AddChild("child").Add<Updater>([held] {});
        engine.Root().Add<AudioSource>().PlayOneShot(std::make_shared<AudioClip>(nullptr));
        EXPECT_EQ(engine.Run(), RunState::Restarting);
        // The end of Run does not yet stop the sound; the end of the engine does.
        EXPECT_TRUE(backend.Voices.at(0).Playing);
    }
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(backend.Voices.at(0).Playing);
    EXPECT_THROW(Engine::Current(), InvalidOperationError);
    EXPECT_EQ(Engine(backend).Time.FrameCount, 0);
}

TEST(Signal, HandlersMayCancelConnectAndDestroyDuringARaise) {
    auto signal = std::make_unique<Signal<>>();
    std::string calls;
    Subscription second;
    Subscription added;
    Subscription first = signal->Connect([&] {
        calls += "first ";
        // Cancels the handler that is running, whose captures are still needed by the lines below.
        first.Cancel();
        second.Cancel();
        added = signal->Connect([&] {
            signal.reset();
            calls += "added ";
        });
    });
    second = signal->Connect([&] { calls += "second "; });

    // The second handler is cancelled before its turn, and the one added during the raise waits
    // for the next.
    signal->Raise();
    EXPECT_EQ(calls, "first ");
    const Subscription last = signal->Connect([&] { calls += "last "; });
    // The added handler destroys the signal and still writes to calls, so it has to stay alive
    // until it returns. The last handler is then not reached.
    signal->Raise();
    EXPECT_EQ(calls, "first added ");
}

TEST(Preferences, SurviveARestartAndStartAfreshFromADamagedFile) {
    const TemporaryFolder folder;
    // The object lives for this statement only, so the value must be in the file by its end.
    Preferences(folder / "kept.json").SetInt("Day", 42);
    EXPECT_EQ(Preferences(folder / "kept.json").GetInt("Day"), 42);

    const LogCapture log;
    // Cut off after the key, this does not parse; the fallback of 7 is returned and the log names
    // the file.
    WriteFile(folder / "kept.json", "{\"Day\": ");
    EXPECT_EQ(Preferences(folder / "kept.json").GetInt("Day", 7), 7);
    EXPECT_TRUE(log.Contains("kept.json"));
}

TEST(RandomSource, WholeNumbersExcludeTheUpperBound) {
    // A fixed seed makes the draws the same on each run, and 200 are ample to meet three values.
    RandomSource random(1);
    std::set<int32_t> drawn;
    for (int32_t i = 0; i < 200; ++i) drawn.insert(random.Range(-1, 2));
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));
    // An empty or reversed range gives back the lower bound.
    EXPECT_EQ(random.Range(0, 0), 0);
    EXPECT_EQ(random.Range(0, -5), 0);
}

}  // namespace
}  // namespace tavro
