#include "platform/ui/timers.h"

#include <utility>

#include "platform/engine/guarded.h"

namespace tavro {

UiTimers::Id UiTimers::CallLater(std::function<void()> call) { return m_Scheduler.NextFrame(std::move(call)); }

UiTimers::Id UiTimers::EveryFrame(std::function<void()> call) { return Repeat(0, std::move(call)); }

UiTimers::Id UiTimers::Repeat(float seconds, std::function<void()> call) {
    return m_Scheduler.StartRoutine([&time = m_Time, seconds, call = std::move(call), waited = 0.0f]() mutable {
        waited += time.UnscaledDelta;
        if (waited < seconds) return true;
        // The excess counts towards the next call, but a stall is not made up for.
        waited = waited < 2 * seconds ? waited - seconds : 0;
        RunGuarded(call);
        return true;
    });
}

}  // namespace tavro
