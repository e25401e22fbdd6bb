#pragma once

#include "platform/ui/widget.h"

namespace tavro {

/// A box of flat colour, with rounded corners and a border if it likes. A large radius makes a pill or a disc.
class ShapeWidget : public Widget {
public:
    Color Fill;
    float CornerRadius = 0;
    float BorderWidth = 0;  ///< Inwards from the edge.
    Color BorderColor;

protected:
    void OnDraw(const WidgetPaint& paint) override;
};

}  // namespace tavro
