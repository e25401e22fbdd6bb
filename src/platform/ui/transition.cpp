/*
 * Plays keyed tracks on a group's widgets. One linear tween runs over the script's whole time;
 * each step poses the widgets for that time and then calls the hooks of the marks just passed.
 * Easing belongs to the keys, not to the tween. At the end of a round, a looping script starts a
 * new tween, and any other calls its completion callback.
 */
#include "platform/ui/transition.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

/// Earlier than any mark, so that one at time 0 is passed too.
constexpr float BeforeStart = -1;

float ValueAt(const std::vector<TransitionKey>& keys, float time) {
    // Finds the first key after the time, so of several keys at one time the last counts, and the
    // division below is never by 0. Linear keys of 0 at time 0 and 10 at time 2 give 2.5 at time
    // 0.5.
    const auto next = std::ranges::upper_bound(keys, time, {}, &TransitionKey::Time);
    if (next == keys.begin()) return next->Value;
    const TransitionKey& last = *std::prev(next);
    if (next == keys.end()) return last.Value;
    return Lerp(last.Value, next->Value, EaseFraction(next->Ease, (time - last.Time) / (next->Time - last.Time)));
}

void Apply(Widget& widget, AnimatedProperty property, float value, Vector2 origin) {
    switch (property) {
        case AnimatedProperty::X: widget.Position.x = origin.x + value; break;
        case AnimatedProperty::Y: widget.Position.y = origin.y + value; break;
        case AnimatedProperty::Width: widget.SetSize({value, widget.Size().y}); break;
        case AnimatedProperty::Height: widget.SetSize({widget.Size().x, value}); break;
        case AnimatedProperty::Scale: widget.Scale = {value, value}; break;
        case AnimatedProperty::Rotation: widget.Rotation = value; break;
        case AnimatedProperty::Alpha: widget.Alpha = value; break;
    }
}

}  // namespace

Transition::Transition(WidgetGroup& owner, std::string name, TransitionScript script)
    : Name(std::move(name)), m_Owner(owner), m_Script(std::move(script)) {
    for (const TransitionTrack& track : m_Script.Tracks) {
        if (track.Keys.empty() || !std::ranges::is_sorted(track.Keys, {}, &TransitionKey::Time)) {
            throw DataError("each track of the transition '{0}' needs keys, in order of time", Name);
        }
        // A duration of 1 with a last key at 2 becomes 2.
        m_Script.Duration = std::max(m_Script.Duration, track.Keys.back().Time);
    }
    for (const auto& [label, time] : m_Script.Marks) m_Script.Duration = std::max(m_Script.Duration, time);
}

void Transition::Play(std::function<void()> onComplete) {
    Stop();
    if (m_Owner.IsDisposed()) return;
    m_OnComplete = std::move(onComplete);
    // Taken before Pose moves the group. Later rounds of a loop count from it too, so the group
    // does not drift.
    m_OwnerStart = m_Owner.Position;
    Pose(0);
    StartRound();
}

void Transition::Stop() {
    if (Ui* ui = Ui::CurrentOrNull()) ui->Tweens.Kill(m_Tween);
    m_Tween = 0;
    m_OnComplete = nullptr;
}

void Transition::SetHook(const std::string& label, std::function<void()> hook) {
    if (!HasMark(label)) throw DataError("the transition '{0}' has no mark '{1}'", Name, label);
    m_Hooks[label] = std::move(hook);
}

void Transition::StartRound() {
    // Reset for each round, so that a loop calls its hooks again.
    m_HookedTime = BeforeStart;
    const TweenOptions options{.Seconds = m_Script.Duration,
                               .Ease = TweenEase::Linear,
                               .Clock = Clock,
                               .Target = &m_Owner,
                               .OnComplete = [this] { FinishRound(); }};
    m_Tween = Ui::Current().Tweens.To(0.0f, m_Script.Duration, options, [this](float time) {
        Pose(time);
        CallHooksUpTo(time);
    });
}

void Transition::FinishRound() {
    if (m_Script.Loops) return StartRound();
    m_Tween = 0;
    // Emptied before the call, so that a callback which plays the transition again does not lose
    // the new one.
    if (const auto onComplete = std::exchange(m_OnComplete, nullptr)) onComplete();
}

void Transition::Pose(float time) {
    for (const TransitionTrack& track : m_Script.Tracks) {
        // Looked up at each step; a track whose target is not found is skipped.
        Widget* target = m_Owner.FindChild(track.Target);
        const Vector2 origin = target == &m_Owner ? m_OwnerStart : Vector2(0, 0);
        if (target) Apply(*target, track.Property, ValueAt(track.Keys, time), origin);
    }
}

void Transition::CallHooksUpTo(float time) {
    // Marks after the last step and up to this one are passed: from 0.4 to 0.6, one at 0.6 counts
    // and one at 0.4 does not. Those of one step go in the order of their labels.
    const float since = std::exchange(m_HookedTime, time);
    const Tweens::Id round = m_Tween;
    for (const auto& [label, markTime] : m_Script.Marks) {
        if (markTime <= since || markTime > time || !m_Hooks.contains(label)) continue;
        // A copy, since the hook may replace itself.
        if (const auto hook = m_Hooks.at(label)) hook();
        // The hook stopped or restarted the transition, so the rest of this round's marks no
        // longer apply.
        if (m_Tween != round) return;
    }
}

}  // namespace tavro
