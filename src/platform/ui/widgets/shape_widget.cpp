/*
 * Draws a box as up to two layers, the fill and then the border over it, both through `DrawBox`.
 * Rounded or outlined layers stretch a cached white picture made for the present screen scale and
 * coloured by the tint.
 */
#include "platform/ui/widgets/shape_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/drawing/draw_list.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/rounded_boxes.h"
#include "platform/ui/widgets/sliced_sprite.h"

namespace tavro {
namespace {

void DrawBox(const WidgetPaint& paint, const Rect& area, float radius, float border, Color color) {
    const float pixelsPerUnit = std::abs(paint.ToPixels.Scale().y);
    if (color.A <= 0 || pixelsPerUnit == 0) return;
    // A plain rectangle needs no picture.
    if (radius <= 0 && border <= 0) return paint.List.AddSprite({}, area, paint.ToPixels, paint.Tint * color);

    const RoundedBoxes::Box& box = Ui::Current().Boxes().Get(radius * pixelsPerUnit, border * pixelsPerUnit);
    // A radius wider than the border sets the corner exactly, whatever step the picture was
    // rounded to. Otherwise the picture's own slice is turned back into units: border 2 at 2
    // pixels per unit gives a slice of 5 pixels, so 2.5 units.
    const float slice = radius > border ? radius : box.Slice / pixelsPerUnit;
    const SlicedSprite frame{.Sprite = box.Sprite, .Area = area, .SpriteSlice = box.Slice, .AreaSlice = slice};
    frame.Draw({paint.List, paint.ToPixels, paint.Tint * color}, area);
}

}  // namespace

void ShapeWidget::OnDraw(const WidgetPaint& paint) {
    if (Size().x <= 0 || Size().y <= 0) return;
    // A box of 100 by 20 with radius 50 gets 10, which makes a pill.
    const float radius = std::min({CornerRadius, Size().x / 2, Size().y / 2});
    DrawBox(paint, Area(), radius, 0, Fill);
    if (BorderWidth > 0) DrawBox(paint, Area(), radius, BorderWidth, BorderColor);
}

}  // namespace tavro
