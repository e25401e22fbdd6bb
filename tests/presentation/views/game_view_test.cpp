/*
 * Checks what the fight's view does to the whole screen: camera size, borders, moves and shakes,
 * game speed, and the numbers that fly up from hits. Most tests start a fight, call the view, and
 * run frames of a fixed length so that the state halfway through a tween can be worked out
 * exactly. Finishing a fast forward completes what is still running. The number layer belongs to
 * the user interface and has its own units, and its pooled widgets are told apart by whether they
 * are visible.
 */
#include "app/screen/camera_component.h"
#include "app/utility/asset_utility.h"
#include "platform/framework/setting_store.h"
#include "platform/ui/widgets/text_field.h"
#include "presentation/views/view_fixture.h"

namespace tavro {
namespace {

struct FightView : ViewFixture {
    FightView() { app.Backend.ScreenFacts.Height = 2280; }

    static Camera& FightCamera() { return *GameEntry::Camera->FightCamera; }
    static Vector2 LookPoint() { return GameEntry::Camera->LookPoint->Position; }
    // Packs the left and right limits into one vector so that both can be compared at once. It
    // throws if no limits have been set.
    static Vector2 Boundaries() {
        const auto limits = FightCamera().Owner().Get<CameraController>()->Boundaries.value();
        return {limits.Left, limits.Right};
    }
    static float Speed() { return Engine::Current().Time.Scale; }

    void ResizeScreen(int32_t height) {
        app.Backend.ScreenFacts.Height = height;
        Settle();
    }

    static WidgetGroup& NumberLayer() { return Ui::Current().Root().GetChild<WidgetGroup>("EmitNumberLayer"); }
    // Pooled numbers stay in the layer while hidden, so only the visible ones are in use.
    static std::vector<WidgetGroup*> InFlight() {
        std::vector<WidgetGroup*> shown;
        for (const auto& child : NumberLayer().Children()) {
            if (child->Visible) shown.push_back(&dynamic_cast<WidgetGroup&>(*child));
        }
        return shown;
    }
};

TEST_F(FightView, FitsTheCameraToTheScreen) {
    Start();
    EXPECT_EQ(View().GetCameraSize(), 1140);
    EXPECT_NEAR(FightCamera().HalfHeight, 1440, 0.01);
    EXPECT_NEAR_VECTOR(Boundaries(), 10, 1430);

    ResizeScreen(2400);
    EXPECT_NEAR(View().GetCameraSize(), 1200, 0.01);
    EXPECT_NEAR_VECTOR(Boundaries(), 10, 1430);

    ResizeScreen(1920);
    // On this wider screen the borders are just the camera's width. Half of it is 1440 * 1080 /
    // 1920 = 810, which around 720 gives -90 and 1530. At scale 1 it is 1140 * 0.5625 = 641.25,
    // hence 78.75 and 1361.25.
    EXPECT_NEAR_VECTOR(Boundaries(), -90, 1530);
    View().ScaleCamera(1, 0);
    EXPECT_NEAR_VECTOR(Boundaries(), 78.75, 1361.25);
}

TEST_F(FightView, APvpLevelOpensUnzoomed) {
    fight->AddOpponent();
    Start();
    EXPECT_NEAR(FightCamera().HalfHeight, 1140, 0.01);
    EXPECT_NEAR_VECTOR(Boundaries(), 20, 1420);
}

TEST_F(FightView, OnlyANewerTweenOrTheEndStopsABoundaryTween) {
    Start();
    View().SetCameraBoundary(110, 1330, 400);
    app.RunFrames(2, 0.1f);
    // Halfway through the 400 ms, the left border has gone from 10 to 60 and the right from 1430
    // to 1380.
    EXPECT_NEAR_VECTOR(Boundaries(), 60, 1380);
    // Without a duration the borders jump at once, but the running tween is not stopped and still
    // brings them to its own target.
    View().SetCameraBoundary(0, 1000, 0);
    EXPECT_NEAR_VECTOR(Boundaries(), 0, 1000);
    app.RunFrames(3, 0.1f);
    EXPECT_NEAR_VECTOR(Boundaries(), 110, 1330);

    View().SetCameraBoundary(500, 600, 1000);
    // This tween replaces the longer one, which would otherwise have gone on moving the borders
    // after the 100 ms.
    View().SetCameraBoundary(0, 1440, 100);
    app.RunFrames(3, 0.1f);
    EXPECT_NEAR_VECTOR(Boundaries(), 0, 1440);

    View().SetCameraBoundary(500, 600, 1000);
    View().ProcessFastForwardFinish();
    GameEntry::Fight->ShutdownFight();
    app.RunFrames(3, 0.1f);
    // The three frames cover only 0.3 s of the tween's one second, so the borders can be at the
    // target only because the finish put them there.
    EXPECT_NEAR_VECTOR(Boundaries(), 500, 600);
}

TEST_F(FightView, ACameraMoveEndsOnItsTarget) {
    Start();
    View().MoveCamera({100, -50}, 500);
    app.RunFrames(1, 0.15f);
    // The move is linear: 150 of 500 ms is 0.3, so the point has gone 30 right and 15 down from
    // (720, 1200).
    EXPECT_NEAR_VECTOR(LookPoint(), 750, 1185);
    app.RunFrames(5, 0.15f);
    EXPECT_NEAR_VECTOR(LookPoint(), 820, 1150);
}

// A move of zero length is ignored rather than done at once, and it must not stay behind as a move
// for the fast forward to complete.
TEST_F(FightView, AMoveWithoutTimeMovesNothingEvenInAFastForward) {
    Start();
    View().MoveCamera({100, 0}, 0);
    View().ProcessFastForwardFinish();
    Tick();
    EXPECT_NEAR_VECTOR(LookPoint(), 720, 1200);
}

TEST_F(FightView, AFastForwardSettlesTheCameraAndSnapsViewsOnce) {
    Start();
    View().MoveCamera({100, 0}, 9000);
    View().ScaleCamera(2, 9000);
    View().ShakeCamera("light");
    Tick();
    EXPECT_NE(FightCamera().DrawOffset, Vector2(0, 0));

    View().ProcessFastForwardFinish();
    // The flag makes views take their place without interpolation. It must be gone after one tick,
    // or movement would stay jerky.
    EXPECT_TRUE(View().EntityNoLerp);
    Tick();
    EXPECT_FALSE(View().EntityNoLerp);
    EXPECT_NEAR_VECTOR(LookPoint(), 820, 1200);
    EXPECT_NEAR(FightCamera().HalfHeight, 2280, 0.01);
    EXPECT_EQ(FightCamera().DrawOffset, Vector2(0, 0));
}

TEST_F(FightView, OneResumeEndsAnyNumberOfPauses) {
    Start();
    GameEntry::Fight->SetGameSpeed(2);
    GameEntry::Fight->SetGamePause(false);
    EXPECT_EQ(Speed(), 2);
    GameEntry::Fight->SetGamePause(true);
    GameEntry::Fight->SetGamePause(true);
    EXPECT_EQ(Speed(), 0);
    GameEntry::Fight->SetGamePause(false);
    EXPECT_EQ(Speed(), 2);
}

TEST_F(FightView, SpeedFollowsItsCurveOutsidePauses) {
    Start();
    int calls = 0;
    // The curve falls in a straight line from 1 to -1 and is multiplied by 3. After 0.1 of 0.4 s
    // it stands at 0.5, so the speed is 1.5. At the end it would be -3, which is held at 0.
    View().StartSpeedChange(0.4f, Curve({{0, 1, -2, -2}, {1, -1, -2, -2}}), 3, [&] { ++calls; });
    app.RunFrames(1, 0.1f);
    EXPECT_NEAR(Speed(), 1.5, 0.001);

    GameEntry::Fight->SetGamePause(true);
    // Much more than the remaining 0.3 s passes here, but a pause stops the curve's clock, so the
    // callback has to wait.
    app.RunFrames(9, 0.1f);
    GameEntry::Fight->SetGamePause(false);
    EXPECT_EQ(calls, 0);
    app.RunFrames(9, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Speed(), 0);

    fight->World().ViewService->FightEnd(0);
    EXPECT_EQ(Speed(), 1);
}

TEST_F(FightView, ASpeedChangeOfNoLengthMayShutTheFightDown) {
    Start();
    // The callback ends the fight from within the view's own update. The speed must then be back
    // at 1 and not at the curve's 5.
    View().StartSpeedChange(0, Curve({{0, 5}}), 1, [] { GameEntry::Fight->ShutdownFight(); });
    Settle();
    EXPECT_FALSE(GameEntry::Fight->IsInFight());
    EXPECT_EQ(Speed(), 1);
}

TEST_F(FightView, NumbersLandOnTheirPlaceInTheLookOfTheirStyle) {
    // Half the design's size, so that pixels and units of the user interface differ.
    app.Backend.ScreenFacts.Width = 540;
    app.Backend.ScreenFacts.Height = 1140;
    Start();
    const std::vector<std::tuple<EmitNumberStyle, std::string, std::string>> looks{
        {EmitNumberStyle::Normal, "-42", "White"},
        {EmitNumberStyle::CritS, "c-42", "Yellow"},
        {EmitNumberStyle::Parry, "-42", "Blue"},
        {EmitNumberStyle::Heal, "+42", "Green"},
        {EmitNumberStyle::Dot, "-42", "Red"}};
    for (const auto& [style, text, font] : looks) {
        // The point lies 720 above the centre, half of the camera's half height of 1440. That is a
        // quarter of the way down the screen, or 2280 / 4 in units of the user interface.
        View().ShowEmitNumber(style, 42, false, {720, 1200 + 720});
        ASSERT_EQ(InFlight().size(), 1u);
        WidgetGroup& number = *InFlight()[0];
        EXPECT_EQ(number.GetChild("text").Text(), text);
        EXPECT_EQ(number.GetChild<TextField>("text").FontUrl(), "ui://Common/EmitFont" + font);
        EXPECT_TRUE(number.GetTransition(EnumName(style)).IsPlaying());
        EXPECT_NEAR_VECTOR(number.Position, 540, 2280 / 4);
        // Lets the number finish and go back to the pool, so that the next round again finds a
        // single one.
        Tick(11);
    }
    // An unknown style shows nothing. The one widget found below is therefore the debuff.
    View().ShowEmitNumber(static_cast<EmitNumberStyle>(99), 1, false, {});
    View().ShowEmitDebuff("stun", {});
    ASSERT_EQ(InFlight().size(), 1u);
    EXPECT_EQ(InFlight()[0]->Icon(), AssetUtility::GetImage("FightEmit", "stun"));
    EXPECT_EQ(NumberLayer().Children().size(), 60u);
}

TEST_F(FightView, NumbersOutgrowTheirPoolAndGoWithTheFight) {
    Start();
    for (int count = 0; count < 70; ++count) View().ShowEmitNumber(EmitNumberStyle::Normal, 1, false, {});
    EXPECT_EQ(InFlight().size(), 70u);
    NextFight();
    EXPECT_EQ(Ui::Current().Root().FindChild("EmitNumberLayer"), nullptr);
    // The layer is gone by now. These ticks give anything left of the 70 numbers the chance to
    // touch it.
    Tick(20);
}

TEST_F(FightView, SettingsSwitchOffNumbersShakesAndWings) {
    Start();
    // A first fight is played and ended before the settings change, so the second start has to
    // read them afresh.
    NextFight();
    for (const char* key : {"Setting.ShowEmitNumber", "Setting.ShowShake", "Setting.ShowWing"}) {
        GameEntry::Setting->SetBool(key, false);
    }
    GiveWing(fight->PlayerData());
    Start();
    View().ShowEmitNumber(EmitNumberStyle::Heal, 1, false, {});
    View().ShowEmitDebuff("stun", {});
    View().ShakeCamera("light");
    Tick();
    EXPECT_TRUE(InFlight().empty());
    EXPECT_EQ(FightCamera().DrawOffset, Vector2(0, 0));
    EXPECT_FALSE(NodeOf(fight->Player(), "wing").IsActive());
}

}  // namespace
}  // namespace tavro
