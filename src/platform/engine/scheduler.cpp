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
    m_Tasks.emplace(++m_LastId, Task{m_Time.FrameCount + 1, std::move(step)});
    return m_LastId;
}

void Scheduler::Cancel(TaskId id) {
    if (const auto found = m_Tasks.find(id); found != m_Tasks.end()) found->second.Ended = true;
}

// A task may ask for others, which wait for the next frame, and cancel any, which only marks it until the walk comes
// to it.
void Scheduler::RunDueTasks() {
    for (auto next = m_Tasks.begin(); next != m_Tasks.end();) {
        Task& task = next->second;
        if (!task.Ended && task.FirstFrame <= m_Time.FrameCount) {
            bool goesOn = false;
            RunGuarded([&] { goesOn = task.Step(); });
            if (!goesOn) task.Ended = true;
        }
        if (!task.Ended) {
            ++next;
            continue;
        }
        // Freed once it is out of the map: what it holds may ask for another task as it goes.
        const std::function<bool()> ended = std::move(task.Step);
        next = m_Tasks.erase(next);
    }
}

void Scheduler::Clear() {
    // What a task holds may ask for another task as it is freed.
    while (!m_Tasks.empty()) std::exchange(m_Tasks, {});
}

}  // namespace tavro
