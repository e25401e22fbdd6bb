#include "platform/ui/widgets/sliced_sprite.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <optional>

#include "platform/engine/drawing/draw_list.h"

namespace tavro {
namespace {

/// One of the nine cells of `whole`, whose corner cells have the size `corner`.
Rect Cell(const Rect& whole, Vector2 corner, size_t column, size_t row) {
    const std::array lines{whole.Min(), whole.Min() + corner, whole.Max() - corner, whole.Max()};
    return {lines[column].x, lines[row].y, lines[column + 1].x - lines[column].x, lines[row + 1].y - lines[row].y};
}

/// The part of `cell` that lies within `shown`; none if that is nothing.
std::optional<Quad> QuadOf(const WidgetPaint& paint, const Sprite& sprite, const Rect& cell, const Rect& shown) {
    const Rect part = cell.Intersection(shown);
    if (part.Width <= 0 || part.Height <= 0) return std::nullopt;
    const Vector2 start = (part.Min() - cell.Min()) / cell.Size();
    const Vector2 share = part.Size() / cell.Size();
    const Vector2 max = part.Max();
    Quad quad{{part.Min(), {max.x, part.Y}, max, {part.X, max.y}},
              sprite.Part({start.x, start.y, share.x, share.y}).Uv(),
              paint.Tint};
    for (Vector2& corner : quad.Corners) corner = paint.ToPixels.Apply(corner);
    return quad;
}

/// Cells that meet between pixels show a seam. The bias keeps two that meet at a half from rounding apart.
Quad OnWholePixels(Quad quad) {
    for (Vector2& corner : quad.Corners) corner = glm::floor(corner + 0.513f);
    return quad;
}

}  // namespace

void SlicedSprite::Draw(const WidgetPaint& paint, const Rect& shown) const {
    if (SpriteSlice <= 0) {
        if (const auto quad = QuadOf(paint, Sprite, Area, shown)) paint.List.AddQuad(*quad, Sprite.Texture);
        return;
    }

    const Vector2 areaCorner(std::min({AreaSlice, Area.Width / 2, Area.Height / 2}));
    const Vector2 spriteCorner(std::min({SpriteSlice, Sprite.Region.Width / 2, Sprite.Region.Height / 2}));
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const tavro::Sprite piece{Sprite.Texture, Cell(Sprite.Region, spriteCorner, column, row)};
            const auto quad = QuadOf(paint, piece, Cell(Area, areaCorner, column, row), shown);
            if (quad) paint.List.AddQuad(OnWholePixels(*quad), Sprite.Texture);
        }
    }
}

}  // namespace tavro
