#pragma once

#include <memory>
#include <vector>

namespace tavro {

class Behaviour;
class Node;

/// The tree of nodes that the engine runs. The rest of the program meets it through `Engine::Root`.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *m_Root; }

    void QueueStart(Behaviour& behaviour);
    void StartBehaviours();

    /// Starts, updates and late-updates the behaviours that are running when it is called.
    void Update(float seconds);

    void KeepToEndOfFrame(std::shared_ptr<Node> destroyed);
    void FreeDestroyedNodes();

private:
    void CollectRunning(const Node& node);

    std::shared_ptr<Node> m_Root;
    std::vector<std::shared_ptr<Node>> m_Destroyed;
    std::vector<std::shared_ptr<Behaviour>> m_Unstarted;
    std::vector<Behaviour*> m_Running;
};

}  // namespace tavro
