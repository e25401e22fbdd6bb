#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/scene/scene_ref.h"

namespace tavro {

class Node;

/// Something a node carries: a picture, a camera, a piece of logic. The node owns it.
///
/// It is *running* while it is enabled and its node is active in the scene. A class that prefabs may name, or that
/// copies of a node must carry too, is registered with `BehaviourTypes`.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : enable_shared_from_this(), m_Enabled(other.m_Enabled) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    /// Not to be asked in a constructor, where there is none yet.
    Node& Owner() const { return *m_Owner; }

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_Enabled; }
    bool IsRunning() const { return m_Running; }
    bool IsDestroyed() const { return m_Destroyed; }

protected:
    /// Once, when the node is first active in the scene.
    virtual void OnCreate() {}
    virtual void OnEnable() {}

    /// Once, before the first update: at the start of the next frame or of the behaviours' phase, whichever is first.
    virtual void OnStart() {}

    /// Every frame while running, parents before children, with the scaled frame time.
    virtual void OnUpdate(float /*seconds*/) {}

    /// After the updates of all behaviours.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}

    /// Only after an `OnCreate`.
    virtual void OnDestroy() {}

    /// Makes the call after that much scaled time, unless this behaviour has stopped running in between.
    void After(float seconds, std::function<void()> call);

private:
    friend class Node;
    friend class Scene;

    void RefreshRunning();
    void RunStart();
    void RunDestroy();

    Node* m_Owner = nullptr;
    int32_t m_TimesStopped = 0;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_Running = false;
    bool m_Destroyed = false;
};

}  // namespace tavro
