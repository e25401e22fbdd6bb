#pragma once

#include <map>
#include <vector>

#include "core/enum.h"
#include "platform/engine/drawing/font.h"
#include "platform/ui/text/html_parser.h"

namespace tavro {

/// Left or top, the middle, right or bottom.
TAVRO_ENUM(TextAlign, Start = 0, Center = 1, End = 2);

/// A font of a package: a look for the typeface, and pictures or other characters to show in place of some.
struct UiFont {
    TextStyle Style;
    std::map<char32_t, Sprite> Glyphs;  ///< Drawn as high as the font size, tinted with the text's colour.
    std::map<char32_t, char32_t> Substitutes;
};

/// Text as quads, in a space with its origin at the top left corner of the text's box and y UP.
struct TextMesh {
    static constexpr size_t VerticesPerQuad = 4;

    struct Character {
        tavro::Sprite Sprite;  ///< Without a texture for a blank.
        tavro::Color Color;
        bool IsStroked = false;
    };

    /// One for each character or picture of the text, blanks and line breaks included.
    std::vector<Character> Characters;

    /// Bottom left, top left, top right and bottom right of each character. With a stroke, several copies of all
    /// those follow, each shifted another way.
    std::vector<Vector2> Vertices;
};

struct TextLayoutSettings {
    Vector2 Box{0, 0};
    TextAlign Align = TextAlign::Start;
    TextAlign VerticalAlign = TextAlign::Start;
    bool Wraps = false;  ///< At spaces and around Chinese characters, or anywhere in a word wider than the box.
    float StrokeWidth = 0;
    const UiFont* Font = nullptr;
    float PixelsPerUnit = 1;
};

TextMesh LayOutText(const std::vector<RichElement>& elements, const TextLayoutSettings& settings);

}  // namespace tavro
