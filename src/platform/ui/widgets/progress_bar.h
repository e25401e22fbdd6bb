#pragma once

#include "platform/ui/widget_group.h"

namespace tavro {

/// A group that shows a value from 0 to 100. Its child "bar" is filled that far if it is a picture, and is otherwise
/// made that part of its full width. Its child "title", if any, reads the percentage.
class ProgressBar : public WidgetGroup {
public:
    static constexpr double Max = 100;

    /// What it shows now. A value outside the range is kept, and shows as empty or full.
    double Value() const { return m_Value; }

    /// Ends any tween.
    void SetValue(double value);

    /// Moves evenly from what it shows now. A tween that is already bound for that value goes on as it is.
    void TweenValue(double value, float seconds);

    void OnBuilt() override;

protected:
    void OnResized(Vector2 change) override;

private:
    void Show(double value);

    double m_Value = 0;
    double m_TweenTarget = 0;
    Tweens::Id m_Tween = 0;
    float m_BarMargin = 0;  ///< How much narrower than the group the full bar is.
};

}  // namespace tavro
