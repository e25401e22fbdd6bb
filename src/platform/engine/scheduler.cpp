#include "platform/engine/scheduler.h"

#include <utility>

#include "platform/engine/guarded.h"

namespace tavro {

Scheduler::TaskId Scheduler::NextFrame(std::function<void()> call) { return After(0, std::move(call)); }

Scheduler::TaskId Scheduler::After(float seconds, std::function<void()> call, TimeKind kind) {
    const double& clock = kind == TimeKind::Scaled ? m_Time.Elapsed : m_Time.UnscaledElapsed;
    return StartRoutine([&clock, due = clock + seconds, call = std::move(call)] {
        if (clock < due) return true;
        call();
        return false;
    });
}

Scheduler::TaskId Scheduler::StartRoutine(std::function<bool()> step) {
    m_Tasks.push_back({++m_LastId, m_Time.FrameCount + 1, std::move(step)});
    return m_LastId;
}

void Scheduler::Cancel(TaskId id) {
    for (Task& task : m_Tasks) {
        if (task.Id == id) task.Ended = true;
    }
}

void Scheduler::RunDueTasks() {
    for (Task& task : m_Tasks) {
        if (task.Ended || task.FirstFrame > m_Time.FrameCount) continue;
        bool goesOn = false;
        RunGuarded([&] { goesOn = task.Step(); });
        if (!goesOn) task.Ended = true;
    }
    m_Tasks.remove_if([](const Task& task) { return task.Ended; });
}

void Scheduler::Clear() {
    // What a task holds may ask for another task as it is freed.
    while (!m_Tasks.empty()) std::exchange(m_Tasks, {});
}

}  // namespace tavro
