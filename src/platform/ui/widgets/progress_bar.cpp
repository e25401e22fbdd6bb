/*
 * Keeps one value and lays the children out from it again whenever it jumps, a tween steps, the
 * group is built or its size changes. These paths all end in `Show`, which looks the children up
 * by name each time, so either may be missing.
 */
#include "platform/ui/widgets/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets/image_widget.h"

namespace tavro {

void ProgressBar::SetValue(double value) {
    Ui::Current().Tweens.Kill(m_Tween);
    Show(value);
}

void ProgressBar::TweenValue(double value, float seconds) {
    Tweens& tweens = Ui::Current().Tweens;
    if (tweens.IsRunning(m_Tween) && value == m_TweenTarget) return;
    // Killed before the comparison, so that asking for the value shown right now stops a tween: on
    // the way from 0 to 80, a call with 30 at 30 stays there.
    tweens.Kill(m_Tween);
    if (value == m_Value) return;

    m_TweenTarget = value;
    const TweenOptions options{.Seconds = seconds, .Ease = TweenEase::Linear, .Target = this};
    // `from` is copied at the start, because each step overwrites `m_Value`.
    m_Tween = tweens.Start(options,
                           [this, from = m_Value, value](float fraction) { Show(std::lerp(from, value, fraction)); });
}

void ProgressBar::OnBuilt() {
    // A group 200 wide with a bar of 180 keeps a margin of 20, so 50% gives (200 - 20) * 0.5 = 90.
    if (const Widget* bar = FindChild("bar")) m_BarMargin = Size().x - bar->Size().x;
    Show(m_Value);
}

void ProgressBar::OnResized(Vector2 change) {
    WidgetGroup::OnResized(change);
    Show(m_Value);
}

void ProgressBar::Show(double value) {
    m_Value = value;
    // The test also sends NaN to 0.
    const double shown = value > 0 ? std::min(value, Max) : 0;
    const auto fraction = static_cast<float>(shown / Max);
    Widget* bar = FindChild("bar");
    if (auto* picture = dynamic_cast<ImageWidget*>(bar)) {
        picture->FillAmount = fraction;
    } else if (bar) {
        bar->SetSize({(Size().x - m_BarMargin) * fraction, bar->Size().y});
    }
    if (Widget* title = FindChild("title")) title->SetText(Format("{0}%", static_cast<int32_t>(shown)));
}

}  // namespace tavro
