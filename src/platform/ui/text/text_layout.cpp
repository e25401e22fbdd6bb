/*
 * Lays out text in three passes: it measures characters and pictures into pieces, cuts the pieces
 * into lines, then aligns each line and adds a quad per piece. Lines are spans into the measured
 * pieces, which must stay unchanged until the mesh is built. Sizes are in the units of the box,
 * and only the glyph lookup scales them to pixels. The y axis points down until the vertices are
 * written, where it is negated.
 */
#include "platform/ui/text/text_layout.h"

#include <algorithm>
#include <span>

#include "core/text.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

constexpr char32_t PictureCharacter = U'\uFFFC';

/// A character or picture, measured.
struct Piece {
    // Decides where lines break. It stays the written character when a substitute is drawn.
    char32_t Code = 0;
    TextMesh::Character Look;
    Rect Area;  ///< From the pen at the top of its own line, y down.
    float Advance = 0;
    float Height = 0;
};

using Line = std::span<const Piece>;

Piece PicturePiece(const Sprite& sprite, float size, TextMesh::Character look) {
    const Vector2 natural = sprite.Region.Size();
    // A 64 by 32 region at size 20 becomes 40 wide. One without a height becomes a square.
    const float width = natural.y > 0 ? size * natural.x / natural.y : size;
    const float height = size * Font::LineHeight;
    look.Sprite = sprite;
    return {PictureCharacter, std::move(look), {0, (height - size) / 2, width, size}, width, height};
}

Piece CharacterPiece(char32_t code, const RichFormat& format, const TextLayoutSettings& settings) {
    const float size = format.Size;
    Piece piece{code, {{}, format.Color, true}, {}, 0, size * Font::LineHeight};
    // A line break has a height but no width, so an empty line still takes up room.
    if (code == U'\n') return piece;
    if (const UiFont* font = settings.Font) {
        // The picture's piece gets the code U+FFFC, so one that stands for a blank no longer
        // counts as a blank when lines are cut.
        if (font->Glyphs.contains(code)) return PicturePiece(font->Glyphs.at(code), size, piece.Look);
        if (font->Substitutes.contains(code)) code = font->Substitutes.at(code);
    }

    Font& typeface = Engine::Current().Font();
    const Glyph& glyph = typeface.GetGlyph(code, size * settings.PixelsPerUnit);
    piece.Advance = typeface.Advance(code, size);
    piece.Look.Sprite = glyph.Sprite;
    const Rect& ink = glyph.Area;
    // The glyph's area is in parts of the font size. Without a texture, the piece spans its
    // advance.
    piece.Area = glyph.Sprite.Texture ? Rect{ink.X * size, ink.Y * size, ink.Width * size, ink.Height * size}
                                      : Rect{0, 0, piece.Advance, size};
    return piece;
}

std::vector<Piece> Measure(const std::vector<RichElement>& elements, const TextLayoutSettings& settings) {
    std::vector<Piece> pieces;
    for (const RichElement& element : elements) {
        if (element.ImageUrl) {
            const Sprite* sprite = Ui::Current().Packages.FindSprite(*element.ImageUrl);
            pieces.push_back(PicturePiece(sprite ? *sprite : Sprite(), element.Format.Size, {}));
        }
        for (const char32_t code : DecodeUtf8(element.Text)) {
            pieces.push_back(CharacterPiece(code, element.Format, settings));
        }
    }
    return pieces;
}

// A blank cannot begin a line, so it hangs at the end of the one before. Pictures count as
// ideographs, since U+FFFC is above the limit, and allow a break on either side unless one of
// NeverFirst follows.
bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t FirstIdeograph = U'\u2E80';
    constexpr std::u32string_view NeverFirst = U" ,.!?，。！？、；：）》」";
    if (NeverFirst.find(after) != std::u32string_view::npos) return false;
    return before == U' ' || before >= FirstIdeograph || after >= FirstIdeograph;
}

/// How many of the pieces go on the first line: at least one.
size_t FirstLineLength(Line pieces, const TextLayoutSettings& settings) {
    float width = 0;
    size_t lastBreak = 0;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        if (piece.Code == U'\n') return index + 1;
        width += piece.Advance;
        // The first piece is accepted at any width, since an empty line would keep BreakLines
        // going for ever.
        if (!settings.Wraps || index == 0) continue;
        if (MayBreakBetween(pieces[index - 1].Code, piece.Code)) lastBreak = index;
        // With a box of 50 and advances of 10, the "e" of "abc defg" reaches 60, and the break
        // before "d" leaves 4 pieces on the line. "abcdefg" has no break, so it is cut before the
        // "f", at index 5.
        if (width > settings.Box.x && piece.Code != U' ') return lastBreak > 0 ? lastBreak : index;
    }
    return pieces.size();
}

std::vector<Line> BreakLines(Line pieces, const TextLayoutSettings& settings) {
    std::vector<Line> lines;
    while (!pieces.empty()) {
        lines.push_back(pieces.first(FirstLineLength(pieces, settings)));
        pieces = pieces.subspan(lines.back().size());
    }
    return lines;
}

// Needs a line of at least one piece, which BreakLines ensures.
float HeightOf(Line line) { return std::ranges::max_element(line, {}, &Piece::Height)->Height; }

/// Without the blanks at its end.
float WidthOf(Line line) {
    float pen = 0;
    float width = 0;
    for (const Piece& piece : line) {
        pen += piece.Advance;
        if (piece.Code != U' ' && piece.Code != U'\n') width = pen;
    }
    return width;
}

// The spare room is negative when the text is larger than the box: at -20, centred text starts at
// -10 and sticks out on both sides.
float AlignedStart(TextAlign align, float spare) {
    if (align == TextAlign::Center) return spare / 2;
    return align == TextAlign::End ? spare : 0;
}

void AddLine(TextMesh& mesh, Line line, Vector2 pen) {
    constexpr float Baseline = 0.8f;  // Of a line's height; pieces of several sizes all stand on it.
    const float height = HeightOf(line);
    for (const Piece& piece : line) {
        const Vector2 start = pen + Vector2(0, (height - piece.Height) * Baseline);
        const Vector2 min = start + piece.Area.Min();
        const Vector2 max = start + piece.Area.Max();
        mesh.Characters.push_back(piece.Look);
        mesh.Vertices.insert(mesh.Vertices.end(), {{min.x, -max.y}, {min.x, -min.y}, {max.x, -min.y}, {max.x, -max.y}});
        pen.x += piece.Advance;
    }
}

void AddStrokeCopies(TextMesh& mesh, float width) {
    // Taken before the copies are added, so that each offset copies only the original quads.
    const size_t count = mesh.Vertices.size();
    for (const Vector2 offset : StrokeOffsets(width)) {
        for (size_t index = 0; index < count; ++index) mesh.Vertices.push_back(mesh.Vertices[index] + offset);
    }
}

}  // namespace

TextMesh LayOutText(const std::vector<RichElement>& elements, const TextLayoutSettings& settings) {
    const std::vector<Piece> pieces = Measure(elements, settings);
    const std::vector<Line> lines = BreakLines(pieces, settings);
    float height = 0;
    for (const Line line : lines) height += HeightOf(line);

    TextMesh mesh;
    float top = AlignedStart(settings.VerticalAlign, settings.Box.y - height);
    for (const Line line : lines) {
        AddLine(mesh, line, {AlignedStart(settings.Align, settings.Box.x - WidthOf(line)), top});
        top += HeightOf(line);
    }
    if (settings.StrokeWidth > 0) AddStrokeCopies(mesh, settings.StrokeWidth);
    return mesh;
}

}  // namespace tavro
