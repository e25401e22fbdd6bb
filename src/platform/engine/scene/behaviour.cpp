/*
 * Moves a behaviour through its life. RefreshRunning compares what should run with what does and
 * calls the hooks for the difference; each hook is guarded.
 */
#include "platform/engine/scene/behaviour.h"

#include "platform/engine/engine.h"
#include "platform/engine/guarded.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/scene/scene.h"

namespace tavro {

void Behaviour::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    if (m_Owner && !m_Destroyed) RefreshRunning();
}

void Behaviour::After(float seconds, std::function<void()> call) {
    // The count rises with each stop, so a behaviour stopped and started again still drops calls
    // made before the stop.
    auto callIfUndisturbed = [self = SceneRef(*this), timesStopped = m_TimesStopped, call = std::move(call)] {
        if (self && self->m_TimesStopped == timesStopped) call();
    };
    Engine::Current().Scheduler.After(seconds, std::move(callIfUndisturbed));
}

void Behaviour::RefreshRunning() {
    if (!m_Created && m_Owner->IsActiveInScene()) {
        // Set before the hook, so that a refresh from within OnCreate does not create it twice.
        m_Created = true;
        RunGuarded([this] { OnCreate(); });
    }

    // Asked only now, because OnCreate may have switched the node off.
    const bool shouldRun = m_Enabled && m_Owner->IsActiveInScene();
    if (shouldRun == m_Running) return;
    m_Running = shouldRun;
    if (shouldRun) {
        if (!m_Started) m_Owner->m_Scene->QueueStart(*this);
        RunGuarded([this] { OnEnable(); });
    } else {
        ++m_TimesStopped;
        RunGuarded([this] { OnDisable(); });
    }
}

void Behaviour::RunStart() {
    // A queued behaviour may have stopped since; it is queued again when it next runs.
    if (m_Started || !m_Running) return;
    m_Started = true;
    RunGuarded([this] { OnStart(); });
}

void Behaviour::RunDestroy() {
    RefreshRunning();
    // Set before OnDestroy, so that SetEnabled in there cannot start it again.
    m_Destroyed = true;
    if (m_Created) RunGuarded([this] { OnDestroy(); });
}

}  // namespace tavro
