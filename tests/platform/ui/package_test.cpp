#include <gmock/gmock.h>

#include "core/file.h"
#include "platform/engine/audio.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/picture_loader.h"
#include "platform/ui/widgets/progress_bar.h"
#include "platform/ui/widgets/shape_widget.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Packages = UiTest;
using Loaders = UiTest;

TEST_F(Packages, AWidgetThatUsesAnotherOverridesItsProperties) {
    ui.Packages.Add("Common", R"({"Widgets": {"Gauge": {"Type": "ProgressBar", "Width": 104, "Height": 20, "Value": 10,
        "Children": [{"Name": "bar", "Type": "Shape", "X": 2, "Width": 100}, {"Name": "title", "Type": "Text"}]}}})");
    WidgetGroup& page =
        Show(R"({"Children": [{"Use": "ui://Common/Gauge", "Name": "hp", "Value": 25, "Width": 204}]})");
    // The gauge is 100 wider here than in its package, and the bar grows by the same amount, from
    // 100 to 200. The value of 25 then fills a quarter of that.
    EXPECT_EQ(page.GetChild("hp/bar").Size().x, 50);
    EXPECT_EQ(page.GetChild("hp/title").Text(), "25%");
    // The child exists but is a ProgressBar, so asking for another type gives null and does not
    // throw.
    EXPECT_EQ(page.FindChild<Button>("hp"), nullptr);

    // The bar stops at its full width; 140 percent of 200 would be 280.
    page.GetChild<ProgressBar>("hp").SetValue(140);
    EXPECT_EQ(page.GetChild("hp/bar").Size().x, 200);
}

TEST_F(Packages, AControllerShowsItsPages) {
    // A key with a dot sets a property of the named child, and one without sets the group's own.
    // The first page applies as soon as the widget is created.
    WidgetGroup& page = Show(R"({"Children": [{"Name": "box", "Type": "Shape"}], "Controllers": {"c1": [
        {"box.Fill": "#00ff00", "Alpha": 1}, {"box.Fill": "#ff0000", "Alpha": 0.5}]}})");
    const auto& box = page.GetChild<ShapeWidget>("box");
    EXPECT_EQ(box.Fill, (Color{0, 1, 0, 1}));
    page.GetController("c1").SetPage(1);
    EXPECT_EQ(box.Fill, (Color{1, 0, 0, 1}));
    EXPECT_EQ(page.Alpha, 0.5f);
    EXPECT_THROW(page.GetController("c1").SetPage(2), OutOfRangeError);
}

TEST_F(Packages, ErrorsSayWhatIsWrongAndWhere) {
    // Each second string is only a part of the expected message. The first case spells out the
    // path from the package URL to the child; the second shows that a child without a name is
    // reported by its index.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Children": [{"Name": "a", "Type": "Wheel"}]})", "ui://Test/Main: a: there is no widget type 'Wheel'"},
        {R"({"Children": [{"Use": "ui://Test/Main"}]})", "child 0: 'ui://Test/Main' uses itself"},
        {R"({"Children": [7]})", "a widget must be an object"},
        {R"({"Children": {}})", "Children must be an array"},
        {R"({"Fill": "#ffffff"})", "has no property 'Fill'"},
        {R"({"Tint": "#12345g"})", "Tint: '#12345g' is no colour"},
        {R"({"RelationX": "Up"})", "'Up' is no RelationKind"},
        {R"({"Type": "Text"})", "is no group"},
        {R"({"Controllers": {"c": []}})", "needs a list of pages"},
        {R"({"Transitions": {"t": {"Tracks": [{"Keys": [[1, 0], [0, 1]]}]}}})", "in order of time"},
        {R"({"Transitions": {"t": {"Tracks": [{"Target": "x"}]}}})", "no child 'x'"},
    };
    for (const auto& bad : cases)
        EXPECT_THAT([&] { Show(bad.first); }, ThrowsMessage<DataError>(HasSubstr(bad.second)));
}

TEST_F(Packages, FilesLoadBesideThePackageAndGoWithIt) {
    // The ./ paths are relative to the folder of the package file, so they are looked up as
    // UI/coin.png and UI/tap.wav.
    files = {{"UI/Menu.json", R"({"Sprites": {"coin": "./coin.png"}, "Sounds": {"tap": "./tap.wav"}})"},
             {"UI/coin.png", "8x8"},
             {"UI/tap.wav", "sound"}};
    ui.Packages.AddFromAsset("Menu", "UI/Menu.json");
    EXPECT_EQ(ui.Packages.ItemUrl("Menu", "coin"), "ui://Menu/coin");

    Show(R"({"Type": "Button", "Width": 10, "Height": 10, "Sound": "ui://Menu/tap"})");
    // Both touches lie inside the 10 by 10 button, so together they make one click, which starts
    // one voice.
    Report(TouchPhase::Began, {5, 5});
    Report(TouchPhase::Ended, {5, 5});
    EXPECT_EQ(backend.Voices.size(), 1u);

    std::vector<std::string> destroyed;
    ui.Hooks.SoundDestroyed = [&](const auto& clip) { destroyed.push_back(clip->Name); };
    ui.Packages.RemoveAll();
    EXPECT_THAT(destroyed, ElementsAre("UI/tap.wav"));
    EXPECT_EQ(ui.Packages.ItemUrl("Menu", "coin"), "");
}

TEST(BuiltInPackages, LoadWithoutAnyContentButOnlyFromTheirFolder) {
    const TemporaryFolder folder;
    WriteFile(folder.Path / "BuiltIn/Start.json", R"({"Sprites": {"logo": "./logo.png"}})");
    WriteFile(folder.Path / "BuiltIn/logo.png", "4x2");
    // This file exists, so the IoError below comes from leaving the BuiltIn folder and not from a
    // missing file.
    WriteFile(folder.Path / "Outside.json", "{}");
    NullBackend backend;
    Engine engine(backend, {.DataFolder = folder.Path});
    Ui ui(engine);

    ui.Packages.AddBuiltIn("Start");
    EXPECT_EQ(ui.Packages.FindSprite("ui://Start/logo")->Region.Width, 4);
    EXPECT_THROW(ui.Packages.AddBuiltIn("../Outside"), IoError);
}

TEST_F(Loaders, DrawTheFilledPartAndReportWhatTheyLetGo) {
    files["armor.png"] = "8x8";
    std::vector<std::string> destroyed;
    // Declared after destroyed, the subscription is destructed before the vector that its handler
    // writes to.
    const Subscription hook =
        ui.Hooks.TextureDestroyed.Connect([&](const auto& texture) { destroyed.push_back(texture->Name); });
    auto& loader = Show(R"({"Children": [{"Type": "Loader", "Width": 100, "Height": 10, "Icon": "armor.png",
        "FillAmount": 0.25, "FillFrom": "Right"}]})")
                       .GetChildAt<PictureLoader>(0);

    engine.RunFrame(0);
    ASSERT_EQ(Overlay().size(), 1u);
    // A quarter filled from the right keeps the last 25 of 100 units. The picture is cut to its
    // own last quarter, not squeezed into the smaller quad.
    EXPECT_EQ(Overlay()[0].Corners[0], Vector2(75, 0));
    EXPECT_EQ(Overlay()[0].Uv, (Rect{0.75f, 0, 0.25f, 1}));

    const LogCapture log;
    // The files map has no such name, so the load fails. The old picture must still leave the
    // screen and its texture must be released.
    loader.SetUrl("missing.png");
    engine.RunFrame(0);
    EXPECT_TRUE(loader.HasFailed());
    EXPECT_TRUE(Overlay().empty());
    EXPECT_THAT(destroyed, ElementsAre("armor.png"));
}

TEST_F(Loaders, AnApplicationMayLoadPicturesItsOwnWay) {
    struct SlowLoader : PictureLoader {
        void LoadExternal() override { Asked.push_back(Url()); }
        std::vector<std::string> Asked;
    };
    // The hook has to be set before Show, because the loader is created while the widget is built.
    ui.Hooks.MakeLoader = [] { return std::make_shared<SlowLoader>(); };
    WidgetGroup& label =
        Show(R"({"Type": "Label", "Icon": "a.png", "Children": [{"Name": "icon", "Type": "Loader"}]})");
    for (const char* url : {"a.png", "ui://None/x", "", "b.png"}) label.SetIcon(url);
    // Show already asks for a.png, and setting the same URL again asks no second time. The package
    // URL and the empty one do not reach LoadExternal.
    EXPECT_THAT(label.GetChild<SlowLoader>("icon").Asked, ElementsAre("a.png", "b.png"));
}

}  // namespace
}  // namespace tavro
