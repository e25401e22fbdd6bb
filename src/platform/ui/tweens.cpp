/*
 * Runs timed callbacks from a map whose ids rise in order of start. Each frame, Step hands the
 * running tweens to Advance, which adds the frame's time, calls OnStep with the eased fraction
 * and, at the end, OnComplete. Callbacks may change the map meanwhile, so no iterator is kept
 * across them.
 */
#include "platform/ui/tweens.h"

#include <utility>

#include "platform/engine/guarded.h"
#include "platform/ui/widget.h"

namespace tavro {

struct Tweens::Tween {
    TweenOptions Options;
    std::function<void(float)> OnStep;
    // Tells whether the widget still lives; once started, the raw pointer in Options only says
    // that there was one.
    std::weak_ptr<Widget> Target;
    float Elapsed = 0;
};

float EaseFraction(TweenEase ease, float fraction) {
    constexpr float Overshoot = 1.7f;
    const float left = 1 - fraction;
    switch (ease) {
        case TweenEase::QuadIn: return fraction * fraction;
        case TweenEase::QuadOut: return 1 - left * left;
        case TweenEase::QuadInOut: return fraction < 0.5f ? 2 * fraction * fraction : 1 - 2 * left * left;
        // Goes past 1 before it settles: half way it is at 1.0875.
        case TweenEase::BackOut: return 1 + left * left * (Overshoot - (Overshoot + 1) * left);
        default: return fraction;
    }
}

Tweens::Id Tweens::Start(TweenOptions options, std::function<void(float)> onStep) {
    const std::weak_ptr<Widget> target = options.Target ? options.Target->weak_from_this() : std::weak_ptr<Widget>();
    m_Running[++m_LastId] = std::make_shared<Tween>(Tween{std::move(options), std::move(onStep), target});
    return m_LastId;
}

// Taken out of the map first, since what the callbacks hold may kill other tweens as it is freed.
void Tweens::Kill(Id id) { m_Running.extract(id); }

void Tweens::Step(const FrameTime& time) {
    // Tweens started during this step have higher ids and wait for the next one.
    const Id newest = m_LastId;
    // A callback may start or kill any tween, so each is looked up afresh.
    for (auto next = m_Running.begin(); next != m_Running.end() && next->first <= newest;) {
        const Id id = next->first;
        // Keeps the tween alive while it runs, since it may kill itself.
        const std::shared_ptr<Tween> tween = next->second;
        RunGuarded([&] { Advance(id, *tween, time); });
        next = m_Running.upper_bound(id);
    }
}

void Tweens::Advance(Id id, Tween& tween, const FrameTime& time) {
    const TweenOptions& options = tween.Options;
    const std::shared_ptr<Widget> target = tween.Target.lock();
    if (options.Target && (!target || target->IsDisposed())) return Kill(id);

    tween.Elapsed += options.Clock == TimeKind::Scaled ? time.Delta : time.UnscaledDelta;
    // Written so that a tween of 0 seconds is done at once and never divides by 0.
    const bool isDone = !(tween.Elapsed < options.Seconds);
    RunGuarded([&] { tween.OnStep(isDone ? 1 : EaseFraction(options.Ease, tween.Elapsed / options.Seconds)); });
    // OnStep may have killed the tween, and then OnComplete must not follow.
    if (!isDone || !IsRunning(id)) return;
    Kill(id);
    if (options.OnComplete) options.OnComplete();
}

// Empties the map before the old tweens are freed, as what they hold may call back into it.
void Tweens::Clear() { std::exchange(m_Running, {}); }

}  // namespace tavro
