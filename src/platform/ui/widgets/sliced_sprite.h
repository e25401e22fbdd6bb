#pragma once

#include "platform/engine/assets/texture.h"
#include "platform/ui/widget.h"

namespace tavro {

/// A sprite laid over an area as a frame is: its corners keep their shape, and only what lies between is stretched.
struct SlicedSprite {
    /// Draws the part of it that lies within `shown`.
    void Draw(const WidgetPaint& paint, const Rect& shown) const;

    const tavro::Sprite& Sprite;
    Rect Area;
    float SpriteSlice = 0;  ///< The side of a corner in the sprite's pixels; 0 stretches it whole.
    float AreaSlice = 0;    ///< And in the area's units.
};

}  // namespace tavro
