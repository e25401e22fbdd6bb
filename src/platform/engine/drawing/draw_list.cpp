/*
 * Turns sprites and text into tinted quads in pixels and groups them into batches. Text becomes
 * glyph sprites, sprites become quads, and they all end in AddQuad, which applies the current
 * clip. The order of the calls is the order of drawing, so later quads cover earlier ones.
 */
#include "platform/engine/drawing/draw_list.h"

#include <cmath>

#include "core/text.h"
#include "platform/engine/drawing/font.h"
#include "platform/engine/engine.h"

namespace tavro {
namespace {

void AddGlyphs(DrawList& list, std::u32string_view text, float size, Color color, const Affine& toPixels) {
    Font& font = Engine::Current().Font();
    // Glyphs are picked by their final size in pixels, so enlarged text stays sharp. The sign is
    // dropped because a mapping may flip y.
    const float pixelSize = size * std::abs(toPixels.Scale().y);
    Vector2 pen(0, 0);
    for (const char32_t character : text) {
        if (character == U'\n') {
            pen = {0, pen.y + size * Font::LineHeight};
            continue;
        }
        const Glyph& glyph = font.GetGlyph(character, pixelSize);
        if (glyph.Sprite.Texture) {
            list.AddSprite(glyph.Sprite, glyph.Area, toPixels * Affine::Of(pen, 0, {size, size}), color);
        }
        pen.x += font.Advance(character, size);
    }
}

}  // namespace

void DrawList::AddSprite(const Sprite& sprite, const Rect& area, const Affine& toPixels, Color tint, BlendMode blend) {
    const Vector2 corner = toPixels.Apply(area.Min());
    // The edges use the axes without the translation, so turned sprites work, and an area of
    // negative height simply runs the other way.
    const Vector2 across = toPixels.AxisX * area.Width;
    const Vector2 down = toPixels.AxisY * area.Height;
    const Quad quad{{corner, corner + across, corner + across + down, corner + down}, sprite.Uv(), tint};
    AddQuad(quad, sprite.Texture, blend);
}

void DrawList::AddText(std::string_view text, const TextStyle& style, const Affine& toPixels) {
    const std::u32string characters = DecodeUtf8(text);
    if (style.StrokeWidth > 0) {
        // The eight copies go in first so that the text covers their middle. They fade along with
        // the text's own alpha.
        for (const Vector2 offset : StrokeOffsets(style.StrokeWidth)) {
            const Color stroke = style.StrokeColor.Faded(style.Color.A);
            AddGlyphs(*this, characters, style.Size, stroke, toPixels * Affine::Of(offset));
        }
    }
    AddGlyphs(*this, characters, style.Size, style.Color, toPixels);
}

void DrawList::AddQuad(const Quad& quad, const std::shared_ptr<const Texture>& texture, BlendMode blend) {
    if (quad.Tint.A <= 0) return;
    const std::optional<Rect> clip = m_Clips.empty() ? std::nullopt : std::optional(m_Clips.back());
    const auto takesIt = [&](const DrawBatch& batch) {
        return batch.Texture == texture && batch.Blend == blend && batch.Clip == clip;
    };
    // Only the last batch can grow, because joining an earlier one would change the drawing order:
    // textures A, A, B, A give three batches. This also keeps each batch's quads adjacent.
    if (m_Batches.empty() || !takesIt(m_Batches.back())) m_Batches.push_back({texture, blend, clip, m_Quads.size()});
    ++m_Batches.back().QuadCount;
    m_Quads.push_back(quad);
}

void DrawList::PushClip(const Rect& pixels) {
    // Each entry is already cut to the one below it, so the last alone is the clip in force.
    m_Clips.push_back(m_Clips.empty() ? pixels : pixels.Intersection(m_Clips.back()));
}

void DrawList::PopClip() {
    if (!m_Clips.empty()) m_Clips.pop_back();
}

void DrawList::Clear() {
    m_Quads.clear();
    m_Batches.clear();
    m_Clips.clear();
}

}  // namespace tavro
