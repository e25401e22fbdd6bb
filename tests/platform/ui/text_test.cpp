/*
 * Checks how markup becomes formatted elements and how a text field lays out and draws its
 * characters. UBB passes through UbbParser into HTML, which ParseHtml splits into elements. The
 * field tests share one field of 60 by 100 and look either at its mesh, with four vertices to a
 * quad, or at the quads that a frame draws.
 */
#include <gmock/gmock.h>

#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets/text_field.h"

namespace tavro {
namespace {

TEST(Markup, LeavesThePlainText) {
    // An unknown tag or one cut short stays as text, while a stray closing tag vanishes and an
    // image leaves nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"[color=#ff0000]红[/color][B]x[/B]", "红x"},
        {"a[img]ui://Chat/5[/img]b", "ab"},
        {"[unknown]\\[b] [[size=9]x [", "[unknown][b] [x ["},
        {"1 < 2 &amp;&lt;b&gt;<br/>&what <b", "1 < 2 &<b>\n&what <b"},
        {"</font><font color=>x<font size='", "x<font size='"},
        {"", ""},
    };
    for (const auto& [markup, plain] : cases) EXPECT_EQ(PlainText(ParseHtml(UbbParser().Parse(markup))), plain);
}

TEST(Markup, NestsFormatsAndTakesNewTags) {
    UbbParser parser;
    parser.SetHandler(":Smile", [](const UbbTag& tag) { return "<img src='ui://Chat/" + tag.Name.substr(1) + "'/>"; });
    const auto elements = ParseHtml(parser.Parse("[color=#ff0000]a[size=50]b[/size][:Smile][/color]c"), {.Size = 20});
    ASSERT_EQ(elements.size(), 4u);
    // The inner tag changes only the size and keeps the red around it. Once both are closed, the
    // last element is back at the base size of 20.
    EXPECT_EQ(elements[1].Format, (RichFormat{50, {1, 0, 0, 1}}));
    EXPECT_EQ(elements[2].ImageUrl, "ui://Chat/Smile");
    EXPECT_EQ(elements[3].Format, (RichFormat{20, {}}));
}

/// An ASCII character is 10 wide in it, any other 20, and a line is 24 high.
class Text : public UiTest {
protected:
    // The initialiser runs after the UiTest base is constructed, so Show can already be called.
    TextField& field = Show(R"({"Children": [{"Type": "Text", "Width": 60, "Height": 100, "FontSize": 20}]})")
                           .GetChildAt<TextField>(0);
};

TEST_F(Text, WrapsAtSpacesAndBetweenChineseCharacters) {
    // Each digit is the line of one character, the line break included. A line holds six ASCII
    // characters or three others; in the fourth case 三 moves down as well, because 。 may not begin
    // a line.
    const std::pair<std::string, std::string> linesOfCharacters[] = {
        {"abc defg", "00001111"}, {"abcdefgh", "00000011"}, {"一二三四", "0001"}, {"一二三。", "0011"}, {"a\nb", "001"},
    };
    field.Wraps = true;
    for (const auto& [text, expected] : linesOfCharacters) {
        field.SetText(text);
        const TextMesh mesh = field.BuildMesh();
        std::string lines;
        for (size_t topLeft = 1; topLeft < mesh.Vertices.size(); topLeft += 4) {
            lines += std::to_string(static_cast<int32_t>((1 - mesh.Vertices[topLeft].y) / 24));
        }
        EXPECT_EQ(lines, expected) << text;
    }
}

TEST_F(Text, AFontTintsItsPicturesAndTheBoxAlignsThem) {
    files["seven.png"] = "8x16";
    ui.Packages.Add("Common",
                    R"({"Fonts": {"Red": {"FontSize": 40, "Color": "#ff0000", "Glyphs": {"7": "seven.png"}}}})");
    field.SetFont("ui://Common/Red");
    field.SetText("77");
    field.Align = TextAlign::End;
    field.VerticalAlign = TextAlign::Center;

    engine.RunFrame(0);
    ASSERT_EQ(Overlay().size(), 2u);
    // The font's size of 40 scales the 8 by 16 picture to 20 by 40. Two of them end at 60, so the
    // first starts at 20, and (100 - 40) / 2 leaves 30 above.
    EXPECT_EQ(Overlay()[0].Corners[0], Vector2(20, 30));
    EXPECT_EQ(Overlay()[1].Corners[2], Vector2(60, 70));
    EXPECT_EQ(Overlay()[1].Tint, (Color{1, 0, 0, 1}));
    EXPECT_THROW(field.SetFont("ui://Common/Blue"), DataError);
}

TEST_F(Text, TheStrokeFollowsInTheMeshButIsDrawnBehind) {
    field.SetText("ab");
    field.Style.StrokeWidth = 2;
    const Subscription bend = field.MeshBuilt.Connect([](TextMesh& mesh) { mesh.Vertices[1] = {7, -9}; });

    engine.RunFrame(0);
    ASSERT_EQ(Overlay().size(), 18u);
    // Two letters make 18 quads: 16 of stroke, drawn first, then 2 of fill. In the mesh the fill
    // comes first, so the handler's vertex 1 shows up in quad 16.
    EXPECT_EQ(Overlay()[15].Tint, Color::Black());
    EXPECT_EQ(Overlay()[16].Tint, Color{});
    EXPECT_EQ(Overlay()[16].Corners[0], Vector2(7, 9));
}

}  // namespace
}  // namespace tavro
