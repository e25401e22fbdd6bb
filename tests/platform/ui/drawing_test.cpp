/*
 * Renders a half-transparent rounded shape through the headless SDL backend and reads pixels back
 * from the captured screen.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

TEST(Drawing, ATranslucentRoundedPanelHasABorderAndNoSeams) {
    SdlBackend backend({.Width = 270, .Height = 480, .Headless = true});
    Engine engine(backend);
    Ui ui(engine);
    ui.Packages.Add("Test", R"({"Widgets": {"Panel": {"Children": [{"Type": "Shape", "X": 41, "Y": 42, "Width": 401,
        "Height": 403, "CornerRadius": 62, "Fill": "#ff000080", "BorderWidth": 12, "BorderColor": "#00ff00"}]}}})");
    ui.Root().AddChild(ui.Packages.Create("Test", "Panel"));

    const Bitmap screen = engine.CaptureScreen();
    EXPECT_EQ(screen.At(11, 11), Color::Black());
    EXPECT_GT(screen.At(11, 60).G, 0.9f);
    // Alpha 0x80 over black leaves red at about 0.5. Pieces of the shape that overlapped would
    // blend twice, to about 0.75, and a gap would give 0.
    for (int32_t along = 20; along < 100; ++along) EXPECT_NEAR(screen.At(along, along).R, 0.5f, 0.02f) << along;
}

}  // namespace
}  // namespace tavro
