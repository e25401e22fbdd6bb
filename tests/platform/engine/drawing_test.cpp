/*
 * Checks what ends up on the screen: sorting, materials, text, and the camera with its follow,
 * zoom and shake. The fixture builds a camera with a controller, and Draw runs one frame and hands
 * back the list of the first pass. Looking at the picture thus also moves time on by an eighth of
 * a second, which the zoom and shake cases count on. World y points up and screen y down, so world
 * (0, 0) is screen (540, 960).
 */
#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/camera_controller.h"
#include "platform/engine/drawing/font.h"
#include "platform/engine/drawing/sprite_renderer.h"
#include "support/client/engine_fixture.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;

/// The screen is 1080 x 1920, and the camera shows one unit per pixel with the origin in the middle.
class Drawing : public EngineFixture {
protected:
    // The order of these names is the drawing order, from back to front.
    Drawing() { Engine.SortingLayers = {"Back", "Default", "Front"}; }

    /// A square that can be told from the others by its width.
    SpriteRenderer& AddSquare(float width, const std::string& layer = "Default", int32_t order = 0) {
        auto& square = Engine.Root().AddChild("square").Add<SpriteRenderer>();
        square.Size = {width, width};
        square.SortingLayer = layer;
        square.SortingOrder = order;
        return square;
    }

    const DrawList& Draw() {
        RunFrames(1);
        return Engine.DrawnPasses().front().List;
    }

    std::vector<float> DrawnWidths() {
        std::vector<float> widths;
        // Corner 0 is the top left one and corner 1 the top right, so their distance in x is the
        // width on the screen.
        for (const Quad& quad : Draw().Quads()) widths.push_back(quad.Corners[1].x - quad.Corners[0].x);
        return widths;
    }

    // Must stay above the controller, which is added to this camera's node; members are
    // initialised in the order of declaration.
    Camera& View = Engine.Root().AddChild("camera").Add<Camera>();
    CameraController& Controller = View.Owner().Add<CameraController>();
};

TEST_F(Drawing, SortsByLayerThenOrderThenTheScene) {
    AddSquare(1, "Front", -5);
    AddSquare(2, "Default", 1);
    AddSquare(3, "Default", 0);
    AddSquare(4, "Default", 1);
    AddSquare(5, "Back", 100);
    AddSquare(6).Owner().SetActive(false);
    AddSquare(7).SetEnabled(false);
    // The layer outweighs the order, so 5 comes first despite its 100. Squares 2 and 4 tie and
    // keep their order in the scene; 6 and 7 are switched off.
    EXPECT_THAT(DrawnWidths(), ElementsAre(5, 3, 2, 4, 1));
    EXPECT_EQ(Draw().Batches().size(), 1u);
}

TEST_F(Drawing, ASpriteStandsOnItsPivot) {
    Files["tower.png"] = "20x100";
    Spawn(R"({"Position": {"x": 100}, "Behaviours": [{"Type": "Sprite", "Image": "tower.png", "Pivot": {"y": 0}}]})");
    const Quad quad = Draw().Quads().front();
    // With the pivot on the lower edge, the tower stands on y 960 and reaches up to 860. In x the
    // pivot stays in the middle, 10 to either side of 640.
    EXPECT_NEAR_VECTOR(quad.Corners[0], 630, 860);
    EXPECT_NEAR_VECTOR(quad.Corners[2], 650, 960);
}

TEST_F(Drawing, AMaterialFadesAndItsOverrideFlashes) {
    SpriteRenderer& square = AddSquare(10);
    square.Material.Floats = {{"_Alpha", 0.5f}, {"Alpha", 0.1f}, {"Other", 0}};
    // The two alphas multiply to 0.5 x 0.5 = 0.25, and the flash is a second quad with 0.25 x 0.5
    // = 0.125. The material's Alpha of 0.1 has no effect beside its _Alpha.
    square.Override = Material{{{"Alpha", 0.5f}, {"_Intensity", 0.5f}}, {{"_Screen", Color{1, 0, 0, 1}}}};

    const DrawList& list = Draw();
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Quads()[0].Tint, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(list.Quads()[1].Tint, (Color{1, 0, 0, 0.125f}));
    EXPECT_EQ(list.Batches()[1].Blend, BlendMode::Additive);

    square.Override.reset();
    EXPECT_EQ(Draw().Quads().size(), 1u);
}

TEST_F(Drawing, AnOverlayCameraDrawsOnlyWhereItIsStacked) {
    AddSquare(10, "Back");
    AddSquare(20, "Front");
    View.Layers = {"Front"};
    Camera& overlay = Engine.Root().AddChild("overlay").Add<Camera>();
    overlay.IsOverlay = true;
    overlay.Layers = {"Back"};
    // A third of the main camera's 960, so the square of 10 shows 30 wide once this camera is
    // stacked.
    overlay.HalfHeight = 320;
    EXPECT_THAT(DrawnWidths(), ElementsAre(20));
    EXPECT_EQ(Engine.DrawnPasses().size(), 2u);

    View.Stack.push_back(overlay);
    EXPECT_THAT(DrawnWidths(), ElementsAre(20, 30));
}

TEST_F(Drawing, TextIsMeasuredByItsWidestLineAndStrokedBehind) {
    // The second line is the widest: two full-width characters of 20, then a space and a letter of
    // 10. Two lines of 24 make the height.
    EXPECT_NEAR_VECTOR(Engine.Font().Measure("ab\n加载 c", 20), 60, 48);

    DrawList list;
    list.AddText("a b\nc", {.Size = 20, .StrokeWidth = 2}, Affine::Of({100, 100}));
    // Three visible glyphs take nine quads apiece, eight for the stroke and one for the fill. The
    // strokes come first, up to index 23. The space has no quad but still moves b on to x 120.
    ASSERT_EQ(list.Quads().size(), 27u);
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Quads()[23].Tint, Color::Black());
    EXPECT_NEAR_VECTOR(list.Quads()[25].Corners[0], 120, 100);
    EXPECT_NEAR_VECTOR(list.Quads()[26].Corners[0], 100, 124);
}

TEST_F(Drawing, GlyphsGoOnToANewPageWhenOneIsFull) {
    const Sprite first = Engine.Font().GetGlyph(U'一', 128).Sprite;
    // The characters must differ, since one that was already drawn is found again and fills no
    // room.
    for (char32_t character = U'一'; character < U'一' + 60; ++character) Engine.Font().GetGlyph(character, 128);
    EXPECT_NE(Engine.Font().GetGlyph(U'一' + 60, 128).Sprite.Texture, first.Texture);
    EXPECT_EQ(Engine.Font().GetGlyph(U'一', 128).Sprite.Texture, first.Texture);
}

TEST_F(Drawing, TheCameraFollowsWithinItsBoundaries) {
    Node& lookPoint = Engine.Root().AddChild("look");
    Controller.LookPoint = lookPoint;
    const struct {
        // Half the view is 540 wide, so the camera stays between 540 and 1440 - 540 = 900. An area
        // of 1000 is narrower than the view, and the camera rests in its middle.
        float Right, LookAt, Expected;
    } cases[] = {{1440, 700, 700}, {1440, 0, 540}, {1440, 2000, 900}, {1000, 0, 500}};
    for (const auto& [right, lookAt, expected] : cases) {
        Controller.Boundaries = {0, right};
        lookPoint.Position = {lookAt, 1200};
        RunFrames(1);
        EXPECT_NEAR_VECTOR(View.Owner().Position, expected, 1200);
    }
    EXPECT_NEAR_VECTOR(View.WorldToScreen({510, 1220}), 550, 940);
}

TEST_F(Drawing, AZoomEasesAndAnInstantOneReplacesIt) {
    Controller.ZoomTo(1920, 0.5f);
    RunFrames(1);
    // After a quarter of the time an even zoom would stand at 1200; easing starts slower and meets
    // it halfway, at 1440.
    EXPECT_LT(View.HalfHeight, 1200);
    RunFrames(1);
    EXPECT_EQ(View.HalfHeight, 1440);

    Controller.ZoomTo(500);
    EXPECT_EQ(View.HalfHeight, 500);
    // One more frame shows that the earlier zoom no longer pulls at the value.
    RunFrames(1);
    EXPECT_EQ(View.HalfHeight, 500);
}

TEST_F(Drawing, ShakesMoveOnlyThePictureAndDieAway) {
    AddSquare(10);
    // Runs a frame with each call, then compares with the corner of a still square: 540 - 5 and
    // 960 - 5.
    const auto isShaken = [&] { return Draw().Quads().front().Corners[0] != Vector2(535, 955); };
    Controller.ShakePresets["hit"] = {.Duration = 0.25f, .Frequency = 3};

    Controller.Shake("hit");
    EXPECT_TRUE(isShaken());
    // Positions are converted as if nothing shook, so what relies on them stays put.
    EXPECT_NEAR_VECTOR(View.WorldToScreen({0, 0}), 540, 960);
    EXPECT_FALSE(isShaken());

    Controller.StartConstantShake("hit");
    // Ten frames last 1.25 s, far longer than the preset's 0.25 s, so a constant shake does not
    // end by itself. The fade of 0.3 s then covers two more frames and is over in the third.
    RunFrames(10);
    Controller.StopConstantShake(0.3f);
    EXPECT_TRUE(isShaken());
    EXPECT_TRUE(isShaken());
    EXPECT_FALSE(isShaken());
}

}  // namespace
}  // namespace tavro
