/*
 * Checks what the client does with the screen: fitting canvases to its shape, stacking cameras,
 * and showing confirm windows and the login background. Each test launches a client, changes the
 * screen or calls a component, and reads the resulting nodes and layers.
 */
#include "app/screen/adaptation_behaviours.h"
#include "app/screen/adaptation_component.h"
#include "app/screen/camera_component.h"
#include "app/screen/ui_background.h"
#include "app/shell_fixture.h"
#include "app/startup/builtin_data_component.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/engine/drawing/canvas.h"

namespace tavro {
namespace {

using Screen = ShellTest;

TEST_F(Screen, ACanvasKeepsTheWholeDesignInView) {
    LaunchToScript();
    Node& node = App->Engine.Root().AddChild("canvas");
    node.Add<AdaptationCanvas>();
    int resizes = 0;
    const Subscription counting = GameEntry::Adaptation->OnScreenResize.Connect([&] { ++resizes; });

    // The design is 1080 x 1920, a ratio of 0.5625. Wider screens match its height (1536 / 2048 =
    // 0.75), narrower or equal ones its width (1080 / 2400 = 0.45). Three frames pass at each
    // size, yet each change counts as one resize.
    for (const auto& [screen, matchHeight] :
         {std::pair{ScreenInfo{1536, 2048}, 1}, {{1080, 2400}, 0}, {{2400, 1080}, 1}, {{540, 960}, 0}}) {
        Backend.ScreenFacts = screen;
        RunFrames(3);
        EXPECT_EQ(node.Get<CanvasScaler>()->MatchHeight, matchHeight) << screen.Width << " x " << screen.Height;
    }
    EXPECT_EQ(resizes, 4);

    node.Destroy();
    RunFrames(1);
    // Must not reach for the canvas that has just been destroyed.
    GameEntry::Adaptation->RefreshData();
}

TEST_F(Screen, CamerasStackOnceAndCaptureAtTheSizeOfTheUi) {
    Launch();
    CameraComponent& cameras = *GameEntry::Camera;
    EXPECT_TRUE(cameras.StageCamera->IsRunning());
    EXPECT_FALSE(cameras.FightCamera->IsRunning());
    EXPECT_FALSE(cameras.AnimCamera->IsRunning());

    // Added twice but stacked once, so one removal is enough.
    for (int repeat = 0; repeat < 2; ++repeat) cameras.AddOverlay(*cameras.FightCamera, *cameras.StageCamera);
    EXPECT_EQ(cameras.FightCamera->Stack.size(), 1u);
    EXPECT_TRUE(cameras.StageCamera->IsOverlay);
    cameras.RemoveOverlay(*cameras.FightCamera, *cameras.StageCamera);
    EXPECT_THAT(cameras.FightCamera->Stack, IsEmpty());
    EXPECT_FALSE(cameras.StageCamera->IsOverlay);

    cameras.SetVolumeEnable(true);
    EXPECT_TRUE(cameras.FightCamera->PostProcessing);
    EXPECT_EQ(cameras.GetScreenTexture()->Size(), Vector2(1080, 1920));
}

TEST_F(Screen, EachConfirmWindowActsForItselfAndMayOpenAnother) {
    Launch();
    Texts pressed;
    const auto show = [&](const char* name, std::function<void()> then) {
        // Copies the name and the action, as show has returned by the time the button is pressed.
        const auto press = [&pressed, name, then] {
            pressed.push_back(name);
            then();
        };
        GameEntry::BuiltinData->ShowConfirmWindow(press, ConfirmType::Retry);
    };
    show("lower", [] {});
    show("upper", [&] { show("opened", [] {}); });
    // The first layer found is the window shown last, so "opened" is pressed before "lower".
    for (int click = 0; click < 3; ++click) Click(LayersWith("Confirm").at(0)->GetChild("Confirm"));
    EXPECT_THAT(pressed, ElementsAre("upper", "opened", "lower"));
    EXPECT_THAT(LayersWith("Confirm"), IsEmpty());
}

TEST_F(Screen, TheLoginPictureWaitsForTheResourcesAndOutlivesTheBackground) {
    Settings.Resources.Mode = ResourceMode::Package;
    Launch();
    UIBackground& background = *GameEntry::FGUI->Background;
    const auto picture = [&] { return LayersWith("bg").at(0)->GetChild("hero").Icon(); };
    background.SetLoginHero("LoginHero1");
    EXPECT_EQ(picture(), "");
    RunToScript();
    // The early request for LoginHero1 is not caught up on.
    EXPECT_EQ(picture(), "Assets/GameMain/UIImage/Login/LoginHero0.png");

    // After Dispose the same object still takes calls, and ShowBackground brings the picture back.
    background.Dispose();
    EXPECT_FALSE(background.IsBackgroundShow());
    background.SetLoginHero("LoginHero1");
    background.TweenProgress(10, 1);
    background.ShowBackground();
    EXPECT_EQ(picture(), "Assets/GameMain/UIImage/Login/LoginHero1.png");
}

}  // namespace
}  // namespace tavro
