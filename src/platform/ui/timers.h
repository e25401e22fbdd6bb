#pragma once

#include <functional>

#include "platform/engine/scheduler.h"

namespace tavro {

/// Calls at the start of later frames, on unscaled time, so that they go on while the game is paused.
/// An error that a call raises is logged and does not end its timer.
class UiTimers {
public:
    using Id = Scheduler::TaskId;  ///< Never 0.

    UiTimers(Scheduler& scheduler, const FrameTime& time) : m_Scheduler(scheduler), m_Time(time) {}

    /// Once, in the next frame.
    Id CallLater(std::function<void()> call);

    /// From the next frame on.
    Id EveryFrame(std::function<void()> call);

    /// After every `seconds`, but at most once a frame.
    Id Repeat(float seconds, std::function<void()> call);

    /// A call may remove its own timer. Does nothing for one that has ended.
    void Remove(Id id) { m_Scheduler.Cancel(id); }

private:
    Scheduler& m_Scheduler;
    const FrameTime& m_Time;
};

}  // namespace tavro
