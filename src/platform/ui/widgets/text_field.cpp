/*
 * Turns a string into glyph quads: the text becomes styled elements, the layout makes a mesh of
 * them, handlers may bend the mesh, and the draw sends its quads out. The mesh is built anew for
 * each draw and not kept, so a change to the text, style or size shows at the next one without any
 * notice.
 */
#include "platform/ui/widgets/text_field.h"

#include <cmath>

#include "core/error.h"
#include "platform/engine/drawing/draw_list.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

/// Draws the mesh's quad of that number, which shows `sprite`.
void DrawQuad(const WidgetPaint& paint, const TextMesh& mesh, size_t quad, const Sprite& sprite, Color color) {
    if (!sprite.Texture) return;
    const auto corner = [&](size_t index) {
        const Vector2 vertex = mesh.Vertices.at(quad * TextMesh::VerticesPerQuad + index);
        // The mesh's y axis runs opposite to the widget's, hence the minus.
        return paint.ToPixels.Apply({vertex.x, -vertex.y});
    };
    // The draw list's corners run from least x and y along the top edge, whereas the mesh's begin
    // one corner earlier, so they are taken as 1, 2, 3, 0.
    paint.List.AddQuad({{corner(1), corner(2), corner(3), corner(0)}, sprite.Uv(), paint.Tint * color}, sprite.Texture);
}

}  // namespace

std::string TextField::ParsedText() const { return PlainText(Elements()); }

void TextField::SetFont(const std::string& url) {
    std::shared_ptr<const UiFont> font = Ui::Current().Packages.FindFont(url);
    // Thrown before any field changes, so a failed call leaves the old font in place.
    if (!font && !url.empty()) throw DataError("there is no font '{0}'", url);
    // Replaces the whole style, so a size or colour of the caller's own must be set afterwards. An
    // empty address drops the font but keeps the style as it stands.
    if (font) Style = font->Style;
    m_Font = std::move(font);
    m_FontUrl = url;
}

std::vector<RichElement> TextField::Elements() const {
    const RichFormat format{Style.Size, Style.Color};
    // UBB is parsed first and its result read as HTML, so both kinds of tag may be mixed in one
    // text.
    if (IsRich) return ParseHtml(Ui::Current().Ubb.Parse(m_Text), format);
    // Tags in plain text are not parsed and stay in it as characters.
    return {{.Text = m_Text, .Format = format}};
}

TextMesh TextField::BuildMesh(float pixelsPerUnit) const {
    TextMesh mesh = LayOutText(Elements(), {.Box = Size(),
                                            .Align = Align,
                                            .VerticalAlign = VerticalAlign,
                                            .Wraps = Wraps,
                                            .StrokeWidth = Style.StrokeWidth,
                                            .Font = m_Font.get(),
                                            .PixelsPerUnit = pixelsPerUnit});
    MeshBuilt.Raise(mesh);
    return mesh;
}

void TextField::OnDraw(const WidgetPaint& paint) {
    // The scale may be negative, as under a `WorldPanel`, which flips y; the glyphs need its size
    // alone.
    const TextMesh mesh = BuildMesh(std::abs(paint.ToPixels.Scale().y));
    const size_t count = mesh.Characters.size();
    if (count == 0) return;

    // The stroke's copies overlap, and would stay dark under fading text unless they faded faster.
    const Color stroke = Style.StrokeColor.Faded(paint.Tint.A * paint.Tint.A);
    // The first `count` quads are the characters themselves, and each later run of `count` repeats
    // them for the stroke. With 3 characters and 12 quads, 3 to 11 are stroke copies, and quad 7
    // belongs to character 7 % 3 = 1. They are drawn first so that the characters lie on top.
    for (size_t quad = count; quad < mesh.Vertices.size() / TextMesh::VerticesPerQuad; ++quad) {
        const TextMesh::Character& character = mesh.Characters[quad % count];
        if (character.IsStroked) DrawQuad(paint, mesh, quad, character.Sprite, stroke.Faded(character.Color.A));
    }
    for (size_t quad = 0; quad < count; ++quad) {
        DrawQuad(paint, mesh, quad, mesh.Characters[quad].Sprite, mesh.Characters[quad].Color);
    }
}

}  // namespace tavro
