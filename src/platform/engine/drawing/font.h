#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/assets/texture.h"

namespace tavro {

class Backend;

struct TextStyle {
    float Size = 32;
    tavro::Color Color{};
    float StrokeWidth = 0;
    tavro::Color StrokeColor = tavro::Color::Black();
};

/// A character, ready to draw.
struct Glyph {
    tavro::Sprite Sprite;  ///< White; without a texture for a blank.
    Rect Area;             ///< From the pen at the top of the line, y down, in fractions of the font size.
};

/// The one typeface, which has Latin and Chinese. Characters are drawn into shared textures as they are first used.
class Font {
public:
    /// The height of a line, as a multiple of the font size.
    static constexpr float LineHeight = 1.2f;

    explicit Font(Backend& backend) : m_Backend(backend) {}

    /// The box that UTF-8 text fills. Only "\n" breaks a line.
    Vector2 Measure(std::string_view text, float size);

    /// How far the character moves the pen.
    float Advance(char32_t character, float size);

    /// The character, sharp where the font size comes to `pixelSize` on the screen.
    const Glyph& GetGlyph(char32_t character, float pixelSize);

private:
    Sprite Store(const Bitmap& pixels);

    Backend& m_Backend;
    std::map<char32_t, float> m_Advances;
    std::map<std::pair<char32_t, int32_t>, Glyph> m_Glyphs;

    // The page being filled, row by row.
    std::shared_ptr<Texture> m_Page;
    int32_t m_PenX = 0;
    int32_t m_RowTop = 0;
    int32_t m_RowHeight = 0;
};

/// The eight places, around a character, where copies of it make a stroke of that width.
std::array<Vector2, 8> StrokeOffsets(float width);

}  // namespace tavro
