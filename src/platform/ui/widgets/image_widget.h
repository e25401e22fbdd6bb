#pragma once

#include <string>

#include "platform/engine/assets/texture.h"
#include "platform/ui/widget.h"

namespace tavro {

/// The edge that a partly filled picture grows from.
TAVRO_ENUM(FillOrigin, Left = 0, Right = 1, Top = 2, Bottom = 3);

/// A picture, stretched over the widget.
class ImageWidget : public Widget {
public:
    std::string Icon() const override { return m_Url; }

    /// Shows a sprite of a package, or nothing for an empty address. Raises a DataError for one that is missing.
    void SetIcon(const std::string& url) override;

    Sprite Picture;           ///< Nothing is drawn without a texture.
    float Slice = 0;          ///< Its edges keep this many pixels unstretched, as a frame does.
    bool KeepsShape = false;  ///< Fits the picture in the middle instead of stretching it.
    float FillAmount = 1;     ///< How much of it shows, from 0 to 1.
    FillOrigin FillFrom = FillOrigin::Left;

protected:
    void OnDraw(const WidgetPaint& paint) override;

    std::string m_Url;

private:
    Rect PictureArea() const;
    Rect FilledPart(const Rect& area) const;
};

}  // namespace tavro
