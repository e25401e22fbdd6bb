#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/assets/texture.h"

namespace tavro {

struct TextStyle;

enum class BlendMode : int32_t { Normal, Additive };

/// The one thing that gets drawn.
struct Quad {
    std::array<Vector2, 4> Corners;  ///< Where the picture's top left, top right, bottom right and bottom left go.
    Rect Uv{0, 0, 1, 1};
    Color Tint{};
};

/// A run of quads that a backend can draw in one call.
struct DrawBatch {
    std::shared_ptr<const tavro::Texture> Texture;  ///< None for flat colour.
    BlendMode Blend = BlendMode::Normal;
    std::optional<Rect> Clip;
    size_t FirstQuad = 0;
    size_t QuadCount = 0;
};

/// What to draw, back to front, in pixels from the target's top left corner.
class DrawList {
public:
    /// Stretches the sprite over `area`, with its top left at the area's least corner, and maps that to pixels.
    void AddSprite(const Sprite& sprite, const Rect& area, const Affine& toPixels, Color tint = {},
                   BlendMode blend = BlendMode::Normal);

    /// Draws UTF-8 text, y down, from the top left corner at the origin. `Font::Measure` gives its size.
    void AddText(std::string_view text, const TextStyle& style, const Affine& toPixels);

    /// A quad that is fully transparent is left out.
    void AddQuad(const Quad& quad, const std::shared_ptr<const Texture>& texture, BlendMode blend = BlendMode::Normal);

    /// Until the matching `PopClip`, nothing shows outside these pixels or outside the clips pushed before.
    void PushClip(const Rect& pixels);
    void PopClip();

    void Clear();

    std::span<const Quad> Quads() const { return m_Quads; }
    std::span<const DrawBatch> Batches() const { return m_Batches; }

private:
    std::vector<Quad> m_Quads;
    std::vector<DrawBatch> m_Batches;
    std::vector<Rect> m_Clips;
};

/// One draw list and where it goes.
struct RenderPass {
    std::shared_ptr<const Texture> Target;  ///< None for the screen.
    std::optional<Color> Background;        ///< None to draw over what is there.
    DrawList List;
};

}  // namespace tavro
