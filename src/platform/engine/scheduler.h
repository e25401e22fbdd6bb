#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/engine/frame_time.h"

namespace tavro {

/// Calls to make in a later frame. They run at the start of the timers phase, in the order they were asked for.
class Scheduler {
public:
    using TaskId = int64_t;  ///< Never 0.

    explicit Scheduler(const FrameTime& time) : m_Time(time) {}

    TaskId NextFrame(std::function<void()> call);
    TaskId After(float seconds, std::function<void()> call, TimeKind kind = TimeKind::Scaled);

    /// Resumes `step` once per frame, from the next one, for as long as it answers true and raises no error.
    TaskId StartRoutine(std::function<bool()> step);

    /// Does nothing for a task that has ended. Costs no walk of the other tasks, however many there are.
    void Cancel(TaskId id);

    void RunDueTasks();
    void Clear();

private:
    struct Task {
        int64_t FirstFrame;
        std::function<bool()> Step;
        bool Ended = false;
    };

    const FrameTime& m_Time;
    /// By id, which is the order that they were asked for in.
    std::map<TaskId, Task> m_Tasks;
    TaskId m_LastId = 0;
};

}  // namespace tavro
