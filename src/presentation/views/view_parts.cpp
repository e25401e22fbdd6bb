/*
 * Switches, animates and turns the children found by path under a view's root. Changes to nodes
 * and animators are recorded on the way, and `Restore` plays the records back and empties them for
 * the next showing.
 */
#include "presentation/views/view_parts.h"

#include <algorithm>

#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/particle_system.h"
#include "presentation/helpers/missing_content.h"

namespace tavro {

template <class T>
void ViewParts::Remember(std::vector<Switch<T>>& switches, T* target, bool isOn) {
    // Only the first record of a target counts. If a child that came switched on is turned off, on
    // and off again, a later record could say it was off, and `Restore` would leave it so.
    if (std::ranges::find(switches, target, &Switch<T>::Target) == switches.end()) switches.push_back({target, isOn});
}

void ViewParts::SetActive(const std::string& path, bool active) {
    Node* const child = m_Root.FindWithin(path);
    if (!child) return;
    // The root is switched on by every show.
    if (child != &m_Root) Remember(m_SwitchedNodes, child, child->IsActive());
    child->SetActive(active);
}

void ViewParts::SetEmitting(const std::string& path, bool emitting) {
    const Node* const child = m_Root.FindWithin(path);
    if (!child) return;
    for (ParticleSystem* particles : child->GetAllInChildren<ParticleSystem>()) {
        emitting ? particles->Play() : particles->Stop();
    }
}

void ViewParts::SetAnimating(const std::string& path, bool animating) {
    const Node* const child = m_Root.FindWithin(path);
    // Only an animator on the child itself counts, whereas `SetEmitting` reaches the particle
    // systems below it too.
    Animator* const animator = child ? child->Get<Animator>() : nullptr;
    if (!animator) return;
    Remember(m_SwitchedAnimators, animator, animator->IsEnabled());
    animator->SetEnabled(animating);
}

void ViewParts::SetTurningPart(const std::string& path) {
    Node* const child = m_Root.FindWithin(path);
    if (!child) ReportMissingContent(m_PrefabName, "child", path);
    m_Turning = child ? child : &m_Root;
    // Choose the part before the first `Turn`: the rotation found here is the one that `Restore`
    // puts back.
    m_RestingRotation = m_Turning->Rotation;
}

void ViewParts::Restore() {
    Turn(m_RestingRotation);
    for (const auto& [node, wasOn] : m_SwitchedNodes) node->SetActive(wasOn);
    for (const auto& [animator, wasOn] : m_SwitchedAnimators) animator->SetEnabled(wasOn);
    m_SwitchedNodes.clear();
    m_SwitchedAnimators.clear();
}

}  // namespace tavro
