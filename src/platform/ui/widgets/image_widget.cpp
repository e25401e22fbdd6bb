/*
 * Draws a sprite as a sliced picture: `PictureArea` settles where the whole of it lies, and
 * `FilledPart` cuts from that the part that shows.
 */
#include "platform/ui/widgets/image_widget.h"

#include <algorithm>

#include "core/error.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/sliced_sprite.h"

namespace tavro {

void ImageWidget::SetIcon(const std::string& url) {
    const Sprite* sprite = Ui::Current().Packages.FindSprite(url);
    // Thrown before anything is assigned, so a bad address leaves the old picture and url in
    // place.
    if (!sprite && !url.empty()) throw DataError("there is no sprite '{0}'", url);
    Picture = sprite ? *sprite : Sprite();
    m_Url = url;
}

void ImageWidget::OnDraw(const WidgetPaint& paint) {
    if (!Picture.Texture) return;
    const Rect area = PictureArea();
    const SlicedSprite picture{.Sprite = Picture, .Area = area, .SpriteSlice = Slice, .AreaSlice = Slice};
    picture.Draw(paint, FilledPart(area));
}

Rect ImageWidget::PictureArea() const {
    const Vector2 natural = Picture.Region.Size();
    if (!KeepsShape || natural.x <= 0 || natural.y <= 0) return Area();
    // The smaller ratio fits both sides: 100 x 50 in a 200 x 200 widget doubles to 200 x 100, with
    // its corner at (0, 50).
    const Vector2 size = natural * std::min(Size().x / natural.x, Size().y / natural.y);
    const Vector2 corner = (Size() - size) / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

Rect ImageWidget::FilledPart(const Rect& area) const {
    const Vector2 filled = area.Size() * std::clamp(FillAmount, 0.0f, 1.0f);
    switch (FillFrom) {
        // The far edge stays fixed: an area from 0 to 100 filled to 0.25 shows 75 to 100.
        case FillOrigin::Right: return {area.Max().x - filled.x, area.Y, filled.x, area.Height};
        case FillOrigin::Top: return {area.X, area.Y, area.Width, filled.y};
        case FillOrigin::Bottom: return {area.X, area.Max().y - filled.y, area.Width, filled.y};
        default: return {area.X, area.Y, filled.x, area.Height};
    }
}

}  // namespace tavro
