/*
 * Checks the scrolling background tiles and the scripted camera events. The tile tests place a
 * tile close to its wrapping line and read its height over two ticks. The camera tests add a row
 * of events, start the fight, clear the call log and only then create the script, so the log holds
 * nothing but what the script did.
 */
#include "actor_test.h"
#include "fight/entities/background_entity.h"
#include "fight/entities/camera_entity.h"
#include "fight/systems/camera_system.h"

namespace tavro {
namespace {

class BackgroundTile : public ActorTest {
protected:
    /// The first tile of a layer 1000 high. The map scrolls 21 a tick.
    LFloat& StartLayer(LFloat speedRatio) {
        // The layer must be in the row before Start, after which its tiles are looked up.
        BgLayerInfo& layer = Fight.GetRow<BackgroundInfo>(Fight.Level.BackgroundId).BgLayerInfoList.emplace_back();
        layer.Height = 1000;
        layer.MoveSpeedRatio = speedRatio;
        Fight.Start();
        return Fight.All<BackgroundEntity>().front()->Transform.Pos.y;
    }
};

TEST_F(BackgroundTile, WrapsATickAfterItsLineAndKeepsTheOvershoot) {
    LFloat& y = StartLayer(1);
    y = -1990;
    // -1990 - 21 = -2011 is past the line but stays for one tick. The next adds three heights:
    // -2011 - 21 + 3000 = 968, so the 11 of overshoot is not lost.
    EXPECT_THAT(OverTicks(2, [&] { return y; }), ElementsAre(-2011, 968));
}

TEST_F(BackgroundTile, WithANegativeRatioItRisesAndWrapsAtTheTop) {
    LFloat& y = StartLayer(-2);
    y = 1958;
    // The ratio of -2 turns 21 down into 42 up: 1958 + 42 = 2000, then 2000 + 42 - 3000 = -958.
    // Reaching the line exactly is enough to wrap.
    EXPECT_THAT(OverTicks(2, [&] { return y; }), ElementsAre(2000, -958));
}

class CameraScript : public ActorTest {
protected:
    static CameraEventInfo Event(CameraEventType type, int32_t delay) {
        // Every field is filled whatever the type, so a call that took its numbers from another
        // type's fields would show.
        return {.ActiveDelay = delay,
                .EventType = type,
                .ScaleTarget = 2,
                .ScaleTime = 100,
                .ShakeName = "hard",
                .MoveTarget = {1, 2},
                .MoveTime = 200,
                .Boundary = LVector2::Raw(-150'700, 150'700),
                .BoundaryTime = 300};
    }

    void Play(std::vector<CameraEventInfo> events) {
        Fight.AddCamera(1, std::move(events));
        Fight.Start();
        Fight.Calls.All.clear();
        Fight.World().CameraSystem->CreateCameraEvent(1);
    }
};

TEST_F(CameraScript, FiresUndelayedEventsInOrderAsItStarts) {
    using enum CameraEventType;
    Play({Event(SetBoundary, 0), Event(MoveTo, -5), Event(CameraEventType{9}, 0), Event(Shake, 0), Event(Scale, 0)});
    // The boundary of -150.7 to 150.7 arrives cut towards zero. A negative delay counts as none,
    // and the unknown type 9 is passed over without stopping the events after it.
    EXPECT_THAT(Fight.Calls.All, ElementsAre("SetCameraBoundary(-150, 150, 300)", "MoveCamera((1,2), 200)",
                                             "ShakeCamera(hard)", "ScaleCamera(2, 100)"));
    EXPECT_THAT(Fight.All<CameraEntity>(), IsEmpty());
}

TEST_F(CameraScript, FiresInTheTickAfterTheDelayIsReachedAndThenGoes) {
    Play({Event(CameraEventType::Shake, 100), Event(CameraEventType::Scale, 0)});
    const CameraEntity& script = *Fight.All<CameraEntity>().front();
    Fight.Step(4);
    EXPECT_THAT(Fight.Calls.Of("ShakeCamera"), IsEmpty());
    // Entry 0 has counted 4 * 30 = 120 ms, past its 100 but not yet fired; entry 1 fired at the
    // start and is marked -1.
    EXPECT_THAT(DumpOf(script), HasSubstr("m_ActiveDelayList Count:2\n[0:1201:-1]m_DurationList Count:2\n[0:01:0]"));

    Fight.Step();
    EXPECT_EQ(Fight.Calls.Of("ShakeCamera").size(), 1U);
    EXPECT_TRUE(script.IsDestroyed);
}

TEST_F(CameraScript, AMissingRowIsNamed) {
    Fight.Start();
    EXPECT_ERROR(Fight.World().CameraSystem->CreateCameraEvent(77), DataError, "77");
}

}  // namespace
}  // namespace tavro
