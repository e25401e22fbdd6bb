#include "platform/ui/widgets/rounded_boxes.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tavro {
namespace {

/// Lengths come in coarser steps as they grow, so that a box that is being scaled needs few pictures.
float Stepped(float pixels) {
    constexpr float Largest = 256;
    if (!(pixels > 0)) return 0;
    const float step = pixels < 16 ? 1 : pixels < 64 ? 2 : 16;
    return std::clamp(std::round(pixels / step) * step, 1.0f, Largest);
}

/// How far a point lies inside a square with rounded corners about the origin; negative outside it.
float DepthInside(Vector2 point, float halfSide, float radius) {
    const Vector2 beyond = glm::abs(point) - (halfSide - radius);
    return radius - glm::length(glm::max(beyond, 0.0f)) - std::min(std::max(beyond.x, beyond.y), 0.0f);
}

Bitmap Paint(float halfSide, float radius, float border) {
    const auto side = static_cast<int32_t>(2 * halfSide);
    Bitmap bitmap = Bitmap::Blank(side, side);
    std::ranges::fill(bitmap.Bytes, 255);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const float depth = DepthInside(Vector2(x, y) + (0.5f - halfSide), halfSide, radius);
            const float hollow = border > 0 ? std::clamp(depth - border + 0.5f, 0.0f, 1.0f) : 0;
            const float cover = std::clamp(depth + 0.5f, 0.0f, 1.0f) - hollow;
            bitmap.Bytes[(y * side + x) * Bitmap::BytesPerPixel + 3] = static_cast<uint8_t>(cover * 255);
        }
    }
    return bitmap;
}

}  // namespace

const RoundedBoxes::Box& RoundedBoxes::Get(float cornerRadius, float borderWidth) {
    const float radius = Stepped(cornerRadius);
    const float border = Stepped(borderWidth);
    Box& box = m_Boxes[{radius, border}];
    if (!box.Sprite.Texture) {
        // The spare pixels keep the stretched middle from blending with the corners and the border.
        box.Slice = std::max(radius, border + 1);
        box.Sprite = Sprite::Whole(std::make_shared<Texture>(Paint(box.Slice + 1, radius, border)));
    }
    return box;
}

}  // namespace tavro
