#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/tweens.h"

namespace tavro {

class WidgetGroup;

TAVRO_ENUM(AnimatedProperty, X = 0, Y = 1, Width = 2, Height = 3, Scale = 4, Rotation = 5, Alpha = 6);

struct TransitionKey {
    float Time = 0;
    float Value = 0;
    TweenEase Ease = TweenEase::Linear;  ///< Of the way from the key before.
};

struct TransitionTrack {
    /// A path from the group. Empty is the group itself, whose X and Y count from where it stood at the start.
    std::string Target;
    AnimatedProperty Property = AnimatedProperty::Alpha;
    std::vector<TransitionKey> Keys;  ///< At least one, in order of time.
};

struct TransitionScript {
    std::vector<TransitionTrack> Tracks{};
    std::map<std::string, float> Marks{};  ///< The times that hooks can be set at, by label.
    float Duration = 0;                    ///< It lasts at least until its last key and mark.
    bool Loops = false;
};

/// An animation of a group's widgets.
class Transition {
public:
    Transition(WidgetGroup& owner, std::string name, TransitionScript script);

    /// Starts from the beginning. `onComplete` is not called if it is stopped or started again first.
    void Play(std::function<void()> onComplete = {});

    /// Leaves the widgets as they are.
    void Stop();
    bool IsPlaying() const { return m_Tween != 0; }

    bool HasMark(const std::string& label) const { return m_Script.Marks.contains(label); }

    /// Calls `hook` whenever play passes the mark. Raises a DataError for a label that it lacks.
    void SetHook(const std::string& label, std::function<void()> hook);
    void ClearHooks() { m_Hooks.clear(); }

    const std::string Name;
    TimeKind Clock = TimeKind::Unscaled;  ///< Counts from the next `Play`.

private:
    void StartRound();
    void FinishRound();
    void Pose(float time);
    void CallHooksUpTo(float time);

    WidgetGroup& m_Owner;
    TransitionScript m_Script;
    std::map<std::string, std::function<void()>> m_Hooks;
    std::function<void()> m_OnComplete;
    Vector2 m_OwnerStart{0, 0};
    float m_HookedTime = 0;
    Tweens::Id m_Tween = 0;
};

}  // namespace tavro
