/*
 * Measures text and supplies glyphs, asking the backend for each advance once and for each bitmap
 * once per drawn size. New bitmaps are packed into a page texture from left to right in rows, and
 * a fresh page starts when one is full. Advances and glyph areas are kept as fractions of the font
 * size, so one entry serves every size that is asked for.
 */
#include "platform/engine/drawing/font.h"

#include <algorithm>

#include "core/text.h"
#include "platform/engine/backend.h"

namespace tavro {
namespace {

constexpr int32_t PageSide = 1024;
constexpr int32_t Gap = 2;  // Keeps neighbours from bleeding into one another when scaled.

/// Characters are drawn at a few sizes only, so that text that grows or shrinks does not fill page after page.
int32_t DrawnSize(float pixelSize) {
    constexpr std::array Sizes{10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 48, 64, 96, 128};
    // Takes the first size that is at least the wanted one, with half a pixel of tolerance: 20.5
    // gives 20, 20.6 gives 24, and anything beyond the list gives 128.
    const auto size = std::ranges::lower_bound(Sizes, pixelSize - 0.5f, {}, [](int32_t size) { return float(size); });
    return size == Sizes.end() ? Sizes.back() : *size;
}

}  // namespace

Vector2 Font::Measure(std::string_view text, float size) {
    float widest = 0;
    float width = 0;
    // Counting starts at one, so empty text still has the height of a line: 12 at size 10.
    float lines = 1;
    for (const char32_t character : DecodeUtf8(text)) {
        const bool isBreak = character == U'\n';
        if (isBreak) ++lines;
        width = isBreak ? 0 : width + Advance(character, size);
        widest = std::max(widest, width);
    }
    return {widest, lines * size * LineHeight};
}

float Font::Advance(char32_t character, float size) {
    auto known = m_Advances.find(character);
    if (known == m_Advances.end()) known = m_Advances.emplace(character, m_Backend.GlyphAdvance(character)).first;
    return known->second * size;
}

const Glyph& Font::GetGlyph(char32_t character, float pixelSize) {
    const int32_t size = DrawnSize(pixelSize);
    const std::pair key(character, size);
    if (const auto known = m_Glyphs.find(key); known != m_Glyphs.end()) return known->second;

    const GlyphBitmap drawn = m_Backend.DrawGlyph(character, size);
    Glyph glyph;
    // A blank keeps an empty sprite but is stored all the same, so the backend is not asked for it
    // again.
    if (!drawn.Pixels.Bytes.empty()) {
        glyph.Sprite = Store(drawn.Pixels);
        const Vector2 corner = drawn.Offset / static_cast<float>(size);
        const Vector2 extent = glyph.Sprite.Region.Size() / static_cast<float>(size);
        glyph.Area = {corner.x, corner.y, extent.x, extent.y};
    }
    // Entries of a std::map stay in place as others are added, so the returned reference remains
    // valid.
    return m_Glyphs[key] = std::move(glyph);
}

Sprite Font::Store(const Bitmap& pixels) {
    // With the pen at 1000, a bitmap 30 wide would pass the edge at 1024, so a new row starts
    // below the tallest bitmap of this one, plus the gap.
    if (m_PenX + pixels.Width > PageSide) {
        m_PenX = 0;
        m_RowTop += std::exchange(m_RowHeight, 0) + Gap;
    }
    // Sprites share ownership of their page, so a full one lives on for the glyphs already stored
    // there.
    if (!m_Page || m_RowTop + pixels.Height > PageSide) {
        m_Page = std::make_shared<Texture>(Bitmap::Blank(PageSide, PageSide));
        m_PenX = m_RowTop = m_RowHeight = 0;
    }
    m_Page->Pixels.Paste(pixels, m_PenX, m_RowTop);
    ++m_Page->Revision;

    const Vector2 corner(m_PenX, m_RowTop);
    const Vector2 size(pixels.Width, pixels.Height);
    m_PenX += pixels.Width + Gap;
    m_RowHeight = std::max(m_RowHeight, pixels.Height);
    return {m_Page, {corner.x, corner.y, size.x, size.y}};
}

std::array<Vector2, 8> StrokeOffsets(float width) {
    // The factor is the sine of 45 degrees, which puts the diagonal copies as far out as the
    // straight ones: a width of 2 gives 1.414 on each axis.
    const float slant = width * 0.7071f;
    return {{{-width, 0},
             {width, 0},
             {0, -width},
             {0, width},
             {-slant, -slant},
             {slant, -slant},
             {-slant, slant},
             {slant, slant}}};
}

}  // namespace tavro
