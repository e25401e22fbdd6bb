/*
 * Covers widget layout, pointer input and widgets that meet the scene, and ends with the teardown
 * of a whole run. The layout, input and drawing tests change the screen, the touches or the nodes
 * and then run a frame, in which the change takes effect; Report runs that frame itself. Drawing
 * is read from DrawnPasses, where the front pass is the camera's and the back one, Overlay, holds
 * the UI. Disposing can destroy a widget at once, so its end is checked through a weak pointer, a
 * SceneRef or its former parent.
 */
#include <gmock/gmock.h>

#include <climits>

#include "platform/engine/assets/prefab.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/sprite_renderer.h"
#include "platform/engine/scene/node.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widget_pool.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/scene_widget.h"
#include "platform/ui/world_panel.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using Layout = UiTest;
using Pointers = UiTest;
using InScene = UiTest;

TEST_F(Layout, ScalesTheRootAndMovesRelatedWidgetsWithTheScreen) {
    WidgetGroup& page = Show(R"({"Width": 1080, "Height": 1920, "Children": [
        {"Name": "middle", "X": 540, "Y": 960, "Width": 200, "Height": 100, "PivotX": 0.5, "PivotY": 0.5,
         "PivotIsAnchor": true, "RelationX": "Center", "RelationY": "Center"},
        {"Name": "footer", "Y": 1820, "Width": 1080, "Height": 100, "RelationX": "Stretch", "RelationY": "End"}]})");
    // The page must follow the root, or it would stay at 1080 by 1920 and its children would have
    // no change of size to react to.
    page.FillParent();

    backend.ScreenFacts = {.Width = 540, .Height = 1200};
    engine.RunFrame(0);
    // The screen has 0.5 of the design width and 0.625 of its height. The smaller factor becomes
    // the scale, so the root is 540 / 0.5 by 1200 / 0.5.
    EXPECT_EQ(ui.Root().Size(), Vector2(1080, 2400));
    // The page grew by 480 in height, so the centred pivot moved by 240 to 1200. Half the widget's
    // size, 100 and 50, is taken off to reach its corner.
    EXPECT_EQ(page.GetChild("middle").RootBounds(), (Rect{440, 1150, 200, 100}));
    EXPECT_EQ(page.GetChild("middle").ScreenToLocal({270, 600}), Vector2(100, 50));

    backend.ScreenFacts = {.Width = 1000, .Height = 960};
    engine.RunFrame(0);
    // Now the height limits the scale to 0.5 and the root is 2000 by 1920. The footer stretches to
    // 2000, and its top at 1820 becomes pixel 910.
    EXPECT_EQ(page.GetChild("footer").ScreenBounds(), (Rect{0, 910, 1000, 50}));
}

TEST_F(Layout, KeepsChildrenInSortingOrderAndRefusesLoops) {
    WidgetGroup& group = Show(R"({"Children": [{"Name": "a"}, {"Name": "b"}, {"Name": "c", "SortingOrder": -1}]})");
    group.GetChild("a").SetSortingOrder(INT_MAX);
    // The copy asks for index 0 but has the default sorting order, so it lands behind "c" with its
    // -1. The index counts only among children of equal order.
    group.InsertChild(ui.Packages.Create("Test", "Main"), 0);

    std::vector<std::string> names;
    for (const auto& child : group.Children()) names.push_back(child->Name);
    EXPECT_THAT(names, ElementsAre("c", "Main", "b", "a"));
    // The target is a grandchild of group, so adding group there would make it its own ancestor.
    EXPECT_THROW(group.GetChild<WidgetGroup>("Main/a").AddChild(group.shared_from_this()), ArgumentError);
}

TEST_F(Layout, APoolReusesWidgetsAndDisposesOfThemAll) {
    WidgetGroup& layer = Show("{}");
    WidgetPool pool([&] {
        auto widget = std::make_shared<WidgetGroup>();
        layer.AddChild(widget);
        return widget;
    });
    pool.PreWarm(1);
    WidgetGroup& first = pool.Take();
    pool.Take();
    pool.Return(first);
    // Returning a widget twice must leave it idle once, or two later calls of Take would hand out
    // the same one.
    pool.Return(first);
    EXPECT_FALSE(first.Visible);
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(&pool.Take(), &first);
    EXPECT_EQ(layer.Children().size(), 2u);

    // Both widgets are in use at this point, so Clear disposes of those too and not only of idle
    // ones. The reference first dangles afterwards.
    pool.Clear();
    EXPECT_TRUE(layer.Children().empty());
}

// The last two shapes lie over the button and the pad, yet neither may catch a touch: one is not
// touchable, the other not visible. The opaque pad receives what misses the button.
constexpr const char* ButtonOverPad = R"({"Children": [
    {"Name": "pad", "Width": 1000, "Height": 1000, "Opaque": true},
    {"Name": "go", "Type": "Button", "X": 100, "Y": 100, "Width": 100, "Height": 100},
    {"Type": "Shape", "Width": 1000, "Height": 1000, "Touchable": false},
    {"Type": "Shape", "Width": 1000, "Height": 1000, "Visible": false}]})";

TEST_F(Pointers, AClickMustBeginAndEndOnTheButton) {
    auto& button = Show(ButtonOverPad).GetChild<Button>("go");
    int32_t clicks = 0;
    button.Clicked.Connect([&](PointerEvent&) { ++clicks; }).Detach();

    Report(TouchPhase::Began, {150, 150});
    EXPECT_TRUE(button.IsHeld());
    Report(TouchPhase::Ended, {500, 500});
    EXPECT_FALSE(button.IsHeld());
    Report(TouchPhase::Began, {500, 500});
    Report(TouchPhase::Ended, {150, 150});
    // Neither half alone counts: the first touch ended on the pad, the second began there.
    EXPECT_EQ(clicks, 0);

    Report(TouchPhase::Began, {150, 150});
    // The release may be a little away from the press, as long as it is still on the button.
    Report(TouchPhase::Ended, {160, 160});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, EachTouchStaysWithItsWidgetAndBubblesUntilHandled) {
    WidgetGroup& page = Show(ButtonOverPad);
    std::vector<std::string> heard;
    const auto note = [&](std::string name, bool handles) {
        // name and handles are copied because this handler outlives the call of note; heard is a
        // reference to the test's own list.
        return [&heard, name, handles](PointerEvent& event) {
            heard.push_back(Format("{0} {1}", name, event.Wheel != 0 ? event.Wheel : event.TouchId));
            event.Handled = handles;
        };
    };
    page.GetChild("pad").TouchMoved.Connect(note("pad", false)).Detach();
    page.GetChild("go").TouchMoved.Connect(note("go", true)).Detach();
    page.TouchMoved.Connect(note("page", false)).Detach();
    page.WheelTurned.Connect(note("wheel", false)).Detach();

    Report(TouchPhase::Began, {500, 500}, 1);
    Report(TouchPhase::Began, {150, 150}, 2);
    // Touch 1 is over the button now but still goes to the pad, where it began, and from there up
    // to the page.
    Report(TouchPhase::Moved, {150, 150}, 1);
    // The button handles this one, so the page does not hear of touch 2.
    Report(TouchPhase::Moved, {500, 500}, 2);
    engine.Input.PointerPosition = {500, 500};
    engine.Input.Wheel = -3;
    engine.RunFrame(0);
    EXPECT_THAT(heard, ElementsAre("pad 1", "page 1", "go 2", "wheel -3"));
}

TEST_F(Pointers, AClickMayDisposeOfItsWindow) {
    WidgetGroup& window = Show(ButtonOverPad);
    const std::weak_ptr<Widget> watched = window.weak_from_this();
    // The handler owns the window that owns the button that owns the handler. Dispose must break
    // this circle while the handler is still running, or watched would not expire.
    window.GetChild("go")
        .Clicked.Connect([held = window.shared_from_this()](PointerEvent&) { held->Dispose(); })
        .Detach();
    window.Clicked.Connect([](PointerEvent&) { ADD_FAILURE() << "A disposed widget heard a click."; }).Detach();

    Report(TouchPhase::Began, {150, 150});
    Report(TouchPhase::Ended, {150, 150});
    EXPECT_TRUE(watched.expired());
}

TEST_F(InScene, EachCopyOfAPanelDrawsItsOwnWidgetsUprightOnItsNode) {
    ui.Packages.Add("Fight", R"({"Widgets": {"State": {"Width": 100, "Height": 20, "PivotX": 0.5, "PivotY": 1,
        "Children": [{"Type": "Shape", "Width": 100, "Height": 20}]}}})");
    files["ship.prefab"] = R"({"Behaviours": [{"Type": "UiPanel", "Url": "ui://Fight/State"}]})";
    engine.Root().AddChild("Camera").Add<Camera>();
    const auto prefab = engine.Assets.Load<Prefab>("ship.prefab");
    prefab->Instantiate(engine.Root()).Position = {0, 100};
    // Hides the widgets of the second copy only. If both copies shared one content, the first
    // would vanish too and no quad would be left.
    prefab->Instantiate(engine.Root()).Get<WorldPanel>()->Content().Visible = false;

    engine.RunFrame(0);
    const auto quads = engine.DrawnPasses().front().List.Quads();
    ASSERT_EQ(quads.size(), 1u);
    // A node 100 above the middle of the 1080 by 1920 screen lands at (540, 860). The panel's
    // pivot is its bottom centre, so it reaches 50 to each side and 20 up.
    EXPECT_EQ(quads[0].Corners[0], Vector2(490, 840));
    EXPECT_EQ(quads[0].Corners[2], Vector2(590, 860));
}

TEST_F(InScene, AWrappedNodeShowsOnlyInTheUiAndGoesWithItsWidget) {
    engine.Root().AddChild("Camera").Add<Camera>();
    const SceneRef<Node> node = engine.Root().AddChild("Hero");
    node->Add<SpriteRenderer>().Size = {10, 10};
    WidgetGroup& page = Show(R"({"Children": [{"Type": "Scene", "X": 300, "Y": 400}]})");
    page.GetChildAt<SceneWidget>(0).Wrap(node.Get());

    engine.RunFrame(0);
    // Once wrapped, the node is left out of the camera's pass even though it is still in the
    // scene.
    EXPECT_TRUE(engine.DrawnPasses().front().List.Quads().empty());
    ASSERT_EQ(Overlay().size(), 1u);
    // The 10 by 10 sprite is centred on the widget's position, so its corner is 5 less than (300,
    // 400) each way.
    EXPECT_EQ(Overlay()[0].Corners[0], Vector2(295, 395));

    page.Dispose();
    // The widget owns the wrapped node, so disposing of the page destroys both and the reference
    // turns false.
    EXPECT_FALSE(node);
}

TEST(Restart, DropsEverythingOfTheOldRun) {
    NullBackend backend;
    // The handler, the tween and the timer below each hold a copy, so the use count tells whether
    // one of them survives the block.
    const auto token = std::make_shared<int32_t>();
    {
        Engine engine(backend);
        Ui ui(engine);
        ui.Packages.Add("Old",
                        R"({"Widgets": {"Page": {"Transitions": {"Spin": {"Loops": true, "AutoPlay": true}}}}})");
        const auto page = ui.Packages.Create("Old", "Page");
        ui.Root().AddChild(page);
        // The page's own handler holds the page, a circle that the end of the local pointer does
        // not break; the teardown has to dispose of it.
        page->Clicked.Connect([token, page](PointerEvent&) {}).Detach();
        // Nine seconds outlast the single frame of one second, so the tween is still running when
        // the block ends.
        ui.Tweens.Start({.Seconds = 9}, [token](float) {});
        ui.Timers.EveryFrame([token] {});
        engine.Root().AddChild("Ship").Add<WorldPanel>("ui://Old/Page").Content();
        engine.RunFrame(1);
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(Ui::CurrentOrNull(), nullptr);
}

}  // namespace
}  // namespace tavro
