/*
 * Exercises the helpers between the scripts and the widgets: picture loading, zooming, curved
 * text, emoji tags, wrapped scene nodes and canvas groups. The loading test launches the whole
 * client and counts events in Lua, while the others use the lighter UI fixture and either report
 * touches or raise widget events and hooks directly. Several results appear only after a frame has
 * run, so the order of input, frame and check matters.
 */
#include "hotupdate/ui/curve_text.h"
#include "hotupdate/ui/emoji_parser.h"
#include "hotupdate/ui/fgui_component.h"
#include "hotupdate/ui/go_wrapper_helper.h"
#include "hotupdate/ui/scale_handle.h"
#include "hotupdate/ui/ugui_group_helper.h"
#include "platform/engine/animation/skeleton.h"
#include "platform/engine/drawing/canvas.h"
#include "platform/engine/scene/node.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets/picture_loader.h"
#include "platform/ui/widgets/text_field.h"
#include "script_test_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Compares x and y only, so it serves for positions, scales and mesh vertices alike.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "which is (" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - x) < 0.01f && std::abs(arg.y - y) < 0.01f;
}

using PictureLoading = ScriptTest;

TEST_F(PictureLoading, ShowsOnlyThePictureThatIsStillWanted) {
    app.WriteAsset("a.png", "4x4");
    app.WriteAsset("b.png", "8x8");
    Start(R"(
        Arrivals = 0
        GameEntry.Event:Subscribe(CustomGLoaderSuccessEventArgs.EventId, function() Arrivals = Arrivals + 1 end)
    )");
    app.RunFrames(3);
    // Drops whatever arrived during the launch, so that the count below covers just the loads of
    // this test.
    Lua("Arrivals = 0");
    const auto load = [&](const char* url) {
        const auto loader = app.App->Ui.Hooks.MakeLoader();
        loader->SetUrl(url);
        return loader;
    };
    // Three addresses are set without a frame in between. The first still logs its failure, but
    // the loader is not marked as failed, because it wants b.png by then.
    const auto repointed = load("missing.png");
    repointed->SetUrl("a.png");
    repointed->SetUrl("b.png");
    const auto disposed = load("a.png");
    disposed->Dispose();
    // Nobody keeps this loader, so its picture must not be announced either.
    load("a.png");
    const auto outside = load("../content/a.png");
    app.RunFrames(2);

    EXPECT_EQ(repointed->Picture.Texture->Name, "b.png");
    EXPECT_FALSE(repointed->HasFailed());
    EXPECT_EQ(disposed->Picture.Texture, nullptr);
    EXPECT_TRUE(outside->HasFailed());
    // Just b.png counts: the other loads were replaced, disposed, dropped or failed.
    EXPECT_EQ(Eval<int>("Arrivals"), 1);
    EXPECT_THAT(app.Errors(), ElementsAre(StartsWith("装载器加载资源 'missing.png' 失败， error message '"),
                                          StartsWith("装载器加载资源 '../content/a.png'")));
}

class Zooming : public UiTest {
protected:
    Zooming() {
        handle.InitScale(bg.shared_from_this());
        handle.RePos(bg);
    }

    // Negative notches zoom in and positive ones zoom out.
    void TurnWheel(float notches, int times) {
        PointerEvent event{.Wheel = notches};
        for (int turn = 0; turn < times; ++turn) bg.WheelTurned.Raise(event);
    }

    void Drag(Vector2 from, Vector2 to) {
        Report(TouchPhase::Began, from);
        Report(TouchPhase::Moved, to);
        Report(TouchPhase::Ended, to);
        engine.RunFrame(0.05f);
    }

    // Initialized after the base class, which Show needs, and before the constructor's body, which
    // hands it to the handle.
    Widget& bg = Show(R"({"X": 100, "Y": 100, "Width": 800, "Height": 400, "Opaque": true})");
    ScaleHandle handle;
};

TEST_F(Zooming, TheWheelZoomsWithinLimitsAndADragStaysWithinTheZoom) {
    // No notches leave the scale at 1, where there is no room to move, so the drag has no effect.
    TurnWheel(0, 1);
    Drag({300, 300}, {350, 350});
    EXPECT_THAT(bg.Scale, IsAt(1, 1));
    EXPECT_THAT(bg.Position, IsAt(100, 100));

    // Six turns reach the limit of 1.5. The widget may then shift by half of what it gained: 800 x
    // 0.5 / 2 = 200 across and 400 x 0.5 / 2 = 100 down. The drag by (50, -300) therefore ends at
    // x 150 and is stopped at y 0.
    TurnWheel(-1, 6);
    Drag({300, 300}, {350, 0});
    EXPECT_THAT(bg.Scale, IsAt(1.5f, 1.5f));
    EXPECT_THAT(bg.Position, IsAt(150, 0));

    // Four turns back lead to 1.1, which leaves 40 and 20 of room. The offset (50, -100) is pulled
    // in to (40, -20) without a new drag.
    TurnWheel(1, 4);
    EXPECT_THAT(bg.Position, IsAt(140, 80));
    handle.ReScale(bg);
    EXPECT_THAT(bg.Position, IsAt(100, 100));
}

TEST_F(Zooming, OnlyAClosingPinchMoves) {
    Report(TouchPhase::Began, {300, 300}, 0);
    Report(TouchPhase::Began, {300, 300}, 1);
    // The fingers started on one point, so there is no distance yet to compare with. This move
    // changes no scale, and its 100 becomes the measure for the next ones.
    Report(TouchPhase::Moved, {400, 300}, 1);
    EXPECT_THAT(bg.Scale, IsAt(1, 1));

    // Sets an offset of 30 from the resting place at 100, which the opening pinch must leave
    // alone. Its distance of 300 would mean scale 3 and is limited to 1.5.
    bg.Position = {130, 100};
    Report(TouchPhase::Moved, {600, 300}, 1);
    EXPECT_THAT(bg.Scale, IsAt(1.5f, 1.5f));
    EXPECT_THAT(bg.Position, IsAt(130, 100));

    // The offset of 30 at scale 1.5, times the unlimited scale of 2.
    Report(TouchPhase::Moved, {500, 300}, 1);
    EXPECT_THAT(bg.Position, IsAt(140, 100));

    // With a third finger down, moves no longer count as a pinch, although the first two are now
    // only 10 apart.
    Report(TouchPhase::Began, {320, 320}, 2);
    Report(TouchPhase::Moved, {310, 300}, 1);
    EXPECT_THAT(bg.Scale, IsAt(1.5f, 1.5f));
}

using UiHelpers = UiTest;

TEST_F(UiHelpers, CurveTextBendsEachCharacterAndItsCopiesAroundTheLowestPoint) {
    TextField field;
    field.SetSize({200, 100});
    CurveText curve(field, 2);
    const auto bend = [&](size_t characters, size_t copies, float width) {
        TextMesh mesh{.Characters = std::vector<TextMesh::Character>(characters)};
        for (size_t quad = 0; quad < characters * copies; ++quad) {
            // Integer division gives the number of the copy: all characters of the first copy
            // start at 0, those of the second at 1. The bent copies must keep that distance of 1.
            const float x = quad / characters;
            mesh.Vertices.insert(mesh.Vertices.end(), {{x, 0}, {x, 10}, {x + width, 10}, {x + width, 0}});
        }
        // The curve changes the mesh in place while the event is raised, so the vertices returned
        // are the bent ones.
        field.MeshBuilt.Raise(mesh);
        return mesh.Vertices;
    };
    EXPECT_THAT(bend(1, 2, 20), ElementsAre(IsAt(90, -100), IsAt(90, -90), IsAt(110, -90), IsAt(110, -100),
                                            IsAt(91, -100), IsAt(91, -90), IsAt(111, -90), IsAt(111, -100)));
    // Two that are wider than the circle take half of it each, and stand at its sides.
    EXPECT_THAT(bend(2, 1, 120), ElementsAre(IsAt(50, 10), IsAt(60, 10), IsAt(60, -110), IsAt(50, -110),
                                             IsAt(150, -110), IsAt(140, -110), IsAt(140, 10), IsAt(150, 10)));
    EXPECT_TRUE(bend(0, 1, 20).empty());
    // After this the curve no longer reacts to the event, and the mesh stays as built.
    curve.Release();
    EXPECT_THAT(bend(1, 1, 20)[0], IsAt(0, 0));
}

TEST_F(UiHelpers, EmojiTagsBecomePicturesAndMarkupBecomesPlainText) {
    files["smile.png"] = "4x4";
    ui.Packages.Add("Chat", R"({"Sprites": {"smile": "smile.png"}})");
    EmojiParser parser;
    parser.SetEmojiHandlers(std::vector{5});
    parser.SetEmojiHandlers(std::vector<std::string>{"Smile"});

    // The name is matched to the sprite in lower case. 5 has a handler but no sprite and becomes a
    // picture without a source; 6 has no handler and stays as text.
    EXPECT_EQ(parser.Parse("[:Smile][:5][:6]"),
              "<img src='ui://Chat/smile' width='100%' height='100%'/><img src='' width='100%' height='100%'/>[:6]");
    EXPECT_EQ(FGUIComponent::ParseUBBToText("a [color=#ff0000]red[/color] ship"), "a red ship");
}

TEST_F(UiHelpers, AWrappedNodeKeepsItsAssetAndTakesReplacementMaterials) {
    Node& node = engine.Root().AddChild("model");
    files["body.flipbook"] = "{}";
    auto& skeleton = node.AddChild("body").Add<Skeleton>(engine.Assets.Load<Flipbook>("body.flipbook"));
    const auto wrapper = std::make_shared<SceneWidget>();
    // Only there to be seen disappearing: the hook must be empty once the helper has taken over.
    wrapper->GeneralMaterialHooks.OnRecover = [] {};
    const auto asset = std::make_shared<Asset>();
    node.Add<GoWrapperHelper>().Init(asset, wrapper.get());

    wrapper->SkeletonMaterialHooks.OnClone({{"skin", "masked skin"}});
    EXPECT_EQ(skeleton.MaterialOverrides.at("skin"), "masked skin");
    EXPECT_FALSE(wrapper->GeneralMaterialHooks.OnRecover);
    // One reference is held by this test and one by the helper.
    EXPECT_EQ(asset.use_count(), 2);

    node.Destroy();
    EXPECT_EQ(asset.use_count(), 1);
    engine.RunFrame(0);
    // The wrapper outlives the node, so its hook must still be callable after the skeleton is
    // gone.
    wrapper->SkeletonMaterialHooks.OnRecover();
}

TEST_F(UiHelpers, AGroupFillsItsParentAndSortsByDepth) {
    Node& node = engine.Root().AddChild("group");
    node.Add<UGuiGroupHelper>().SetDepth(3);
    engine.RunFrame(0);
    // Each step of depth is worth 10'000 in the sorting order, which leaves room between groups.
    EXPECT_EQ(node.Get<Canvas>()->SortingOrder, 30'000);
    EXPECT_THAT(node.Get<Canvas>()->AnchorMax, IsAt(1, 1));
    EXPECT_NE(node.Get<CanvasHitTest>(), nullptr);
}

}  // namespace
}  // namespace tavro
