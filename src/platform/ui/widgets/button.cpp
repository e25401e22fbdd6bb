/*
 * Draws a label shrunk and darkened while held, and plays its click sound through the current UI.
 */
#include "platform/ui/widgets/button.h"

#include "platform/ui/ui.h"

namespace tavro {
namespace {

constexpr float HeldScale = 0.95f;
constexpr Color HeldTint{0.8f, 0.8f, 0.8f, 1};

}  // namespace

Button::Button() { Opaque = true; }

void Button::PlaySound() const { Ui::Current().PlaySound(SoundUrl); }

void Button::OnDraw(const WidgetPaint& paint) {
    if (!IsHeld()) return Label::OnDraw(paint);
    // Half the lost size on each side keeps it centred: 200 x 100 shifts by (5, 2.5).
    const Affine sunk = Affine::Of(Size() * (1 - HeldScale) / 2.0f, 0, {HeldScale, HeldScale});
    Label::OnDraw({paint.List, paint.ToPixels * sunk, paint.Tint * HeldTint});
}

}  // namespace tavro
