#include "platform/ui/widgets/sliced_sprite.h"

#include <algorithm>
#include <array>

#include "platform/engine/drawing/draw_list.h"

namespace tavro {
namespace {

/// One of the nine cells of `whole`, whose corner cells have the size `corner`.
Rect Cell(const Rect& whole, Vector2 corner, size_t column, size_t row) {
    const std::array lines{whole.Min(), whole.Min() + corner, whole.Max() - corner, whole.Max()};
    return {lines[column].x, lines[row].y, lines[column + 1].x - lines[column].x, lines[row + 1].y - lines[row].y};
}

void DrawCell(const WidgetPaint& paint, const Sprite& sprite, const Rect& cell, const Rect& shown, Color tint) {
    const Rect part = cell.Intersection(shown);
    if (part.Width <= 0 || part.Height <= 0) return;
    const Vector2 start = (part.Min() - cell.Min()) / cell.Size();
    const Vector2 share = part.Size() / cell.Size();
    paint.List.AddSprite(sprite.Part({start.x, start.y, share.x, share.y}), part, paint.ToPixels, paint.Tint * tint);
}

}  // namespace

void SlicedSprite::Draw(const WidgetPaint& paint, const Rect& shown, Color tint) const {
    if (SpriteSlice <= 0) return DrawCell(paint, Sprite, Area, shown, tint);

    const Vector2 areaCorner(std::min({AreaSlice, Area.Width / 2, Area.Height / 2}));
    const Vector2 spriteCorner(std::min({SpriteSlice, Sprite.Region.Width / 2, Sprite.Region.Height / 2}));
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const tavro::Sprite piece{Sprite.Texture, Cell(Sprite.Region, spriteCorner, column, row)};
            DrawCell(paint, piece, Cell(Area, areaCorner, column, row), shown, tint);
        }
    }
}

}  // namespace tavro
