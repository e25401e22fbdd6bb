#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "core/enum.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/geometry.h"

namespace tavro {

class Widget;

/// `BackOut` overshoots a little and settles.
TAVRO_ENUM(TweenEase, Linear = 0, QuadIn = 1, QuadOut = 2, QuadInOut = 3, BackOut = 4);

/// How far along the way an eased move is after that fraction of its time.
float EaseFraction(TweenEase ease, float fraction);

struct TweenOptions {
    float Seconds = 0;
    TweenEase Ease = TweenEase::QuadOut;
    TimeKind Clock = TimeKind::Scaled;
    Widget* Target = nullptr;  ///< The tween ends silently once this is disposed or freed.
    std::function<void()> OnComplete{};
};

/// Values that change over time. They step once a frame, in the tweens phase, oldest first.
class Tweens {
public:
    using Id = int64_t;  ///< Never 0.

    /// Calls `onStep` with each value on the way, the last time with `to`. `T` is float, Vector2 or Color.
    template <class T>
    Id To(T from, T to, TweenOptions options, std::type_identity_t<std::function<void(T)>> onStep) {
        return Start(std::move(options), [from, to, onStep = std::move(onStep)](float fraction) {
            onStep(fraction == 1 ? to : Lerp(from, to, fraction));
        });
    }

    /// Calls `onStep` with the eased fraction of the way.
    Id Start(TweenOptions options, std::function<void(float)> onStep);

    /// Ends it where it is, without completing. Does nothing for one that has ended.
    void Kill(Id id);
    bool IsRunning(Id id) const { return m_Running.contains(id); }

    /// A tween that is started meanwhile waits for the next step.
    void Step(const FrameTime& time);
    void Clear();

private:
    struct Tween;

    void Advance(Id id, Tween& tween, const FrameTime& time);

    std::map<Id, std::shared_ptr<Tween>> m_Running;
    Id m_LastId = 0;
};

}  // namespace tavro
