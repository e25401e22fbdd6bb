/*
 * Drives the behaviours of one tree through each frame: queued starts first, then all updates,
 * then all late updates. Nodes destroyed meanwhile are held here until `FreeDestroyedNodes`, which
 * must not run during `Update`, because the list of running behaviours holds plain pointers.
 */
#include "platform/engine/scene/scene.h"

#include "platform/engine/guarded.h"
#include "platform/engine/scene/node.h"

namespace tavro {

Scene::Scene() : m_Root(std::make_shared<Node>("Root")) {
    // The root has no parent to inherit these from, so they are set by hand.
    m_Root->m_Scene = this;
    m_Root->m_ActiveInScene = true;
}

void Scene::QueueStart(Behaviour& behaviour) { m_Unstarted.push_back(behaviour.shared_from_this()); }

void Scene::StartBehaviours() {
    while (!m_Unstarted.empty()) {
        // The queue is swapped out first, so a start may queue more behaviours, which the next
        // round takes.
        for (const auto& behaviour : std::exchange(m_Unstarted, {})) behaviour->RunStart();
    }
}

void Scene::Update(float seconds) {
    StartBehaviours();
    m_Running.clear();
    CollectRunning(*m_Root);
    for (Behaviour* behaviour : m_Running) {
        // Checked again because an earlier callback may have switched this one off or destroyed
        // it.
        if (behaviour->IsRunning()) RunGuarded([&] { behaviour->OnUpdate(seconds); });
    }
    for (Behaviour* behaviour : m_Running) {
        if (behaviour->IsRunning()) RunGuarded([&] { behaviour->OnLateUpdate(); });
    }
}

void Scene::CollectRunning(const Node& node) {
    for (const auto& behaviour : node.Behaviours()) {
        if (behaviour->IsRunning()) m_Running.push_back(behaviour.get());
    }
    for (const auto& child : node.Children()) {
        if (child->IsActive()) CollectRunning(*child);
    }
}

void Scene::KeepToEndOfFrame(std::shared_ptr<Node> destroyed) { m_Destroyed.push_back(std::move(destroyed)); }

void Scene::FreeDestroyedNodes() {
    std::erase_if(m_Unstarted, [](const auto& behaviour) { return behaviour->IsDestroyed(); });

    // A behaviour's destructor may destroy further nodes.
    while (!m_Destroyed.empty()) std::exchange(m_Destroyed, {});
}

}  // namespace tavro
