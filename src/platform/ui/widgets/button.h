#pragma once

#include <string>

#include "platform/ui/widgets/label.h"

namespace tavro {

/// A label that sinks and darkens while it is held. Listen to its `Clicked`.
class Button : public Label {
public:
    Button();

    bool IsHeld() const { return m_TouchCount > 0; }

    /// What the pointers tell it, besides its signals, so that clearing those does not change how it looks or sounds.
    void Press() { ++m_TouchCount; }
    void Release() { --m_TouchCount; }
    void PlaySound() const;

    std::string SoundUrl;  ///< A sound of a package, for clicks.

protected:
    void OnDraw(const WidgetPaint& paint) override;

private:
    int32_t m_TouchCount = 0;
};

}  // namespace tavro
