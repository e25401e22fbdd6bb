/*
 * Carries out a prefab's configured reactions to animation events and other triggers: switching
 * children on or off, restarting their effects, or showing short-lived clones. A trigger passes
 * through InternalTriggerEvent, which either handles it at once or queues it until Advance finds
 * it due. Delays and clone lifetimes are measured on the helper's own clock, which InitHelper sets
 * back to 0; OnHide empties both queues, so that no due time from an earlier show is left over.
 */
#include "presentation/helpers/entity_view_helper.h"

#include <algorithm>

#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/particle_system.h"
#include "platform/engine/animation/skeleton.h"
#include "platform/engine/scene/behaviour_data.h"
#include "platform/engine/scene/node.h"
#include "presentation/helpers/missing_content.h"

namespace tavro {
namespace {

void EnableChild(Node& child, const EntityViewEventHandler& handler) {
    if (auto* follower = child.Get<BoneFollower>()) follower->Follow();
    child.SetActive(true);
    for (ParticleSystem* particles : child.GetAllInChildren<ParticleSystem>()) {
        // Playing wins when both flags are set; with neither, the particle systems are left to
        // themselves.
        if (handler.PlayParticle) {
            particles->Replay();
        } else if (handler.StopParticle) {
            particles->Stop();
        }
    }
    for (Animator* animator : child.GetAllInChildren<Animator>()) animator->Restart();
}

/// Takes the entries that are due out of `waiting`, keeping their order.
template <class Entry>
std::vector<Entry> TakeDue(std::vector<Entry>& waiting, float now) {
    // The due entries are moved to a list of their own before being acted on, so that acting on
    // them may add to the waiting list without upsetting the loop.
    std::vector<Entry> due;
    const auto isDue = [now](const Entry& entry) { return entry.DueTime <= now; };
    std::ranges::copy_if(waiting, std::back_inserter(due), isDue);
    std::erase_if(waiting, isDue);
    return due;
}

}  // namespace

EntityViewHelper::EntityViewHelper(const BehaviourData& data)
    : EntityViewHelperSettings(data.As<EntityViewHelperSettings>()) {}

void EntityViewHelper::InitHelper(Skeleton* skeleton) {
    // Runs at each show to undo what events did to these children during the last one.
    for (const ChildOnShow& child : ChildOnShowList) {
        if (Node* target = FindTarget(child.TargetObject)) target->SetActive(child.Active);
    }
    if (skeleton) {
        ListenTo(*skeleton);
        skeleton->SlotMaterials = {SlotMaterialOverrides.begin(), SlotMaterialOverrides.end()};
    }
    m_ElapseSeconds = 0;
}

void EntityViewHelper::ListenTo(Skeleton& skeleton) {
    // The skeleton may raise an event after this helper is gone, so the listener holds a scene
    // reference and checks it.
    const auto onEvent = [self = SceneRef(*this)](const std::string& eventName) {
        if (self) self->OnAnimationEvent(eventName);
    };
    skeleton.EventReached.Connect(onEvent).Detach();
}

void EntityViewHelper::Advance(float elapseSeconds) {
    m_ElapseSeconds += elapseSeconds;
    // Handlers run before clones are collected. A clone that a delayed handler shows with a
    // duration of 0 is therefore taken back within the same call.
    for (const DelayedHandler& delayed : TakeDue(m_DelayHandlerList, m_ElapseSeconds)) HandleEvent(delayed.Handler);
    for (const LiveClone& live : TakeDue(m_WaitRecycleList, m_ElapseSeconds)) PushCloneToPool(*live.Clone);
}

void EntityViewHelper::OnHide() {
    m_DelayHandlerList.clear();
    for (const LiveClone& live : m_WaitRecycleList) PushCloneToPool(*live.Clone);
    m_WaitRecycleList.clear();
}

void EntityViewHelper::TriggerEventByType(EntityViewEventTriggerType type) {
    for (const EntityViewEventHandler& handler : EventHandlerList) {
        if (handler.TriggerType == type) InternalTriggerEvent(handler);
    }
}

void EntityViewHelper::PushCloneToPool(Node& clone) {
    clone.SetActive(false);
    // Filed under the clone's own name, while ShowClone searches by the target's name, so reuse
    // depends on the two being equal.
    m_CloneObjectPool[clone.Name].push_back(&clone);
}

void EntityViewHelper::OnAnimationEvent(const std::string& eventName) {
    for (const EntityViewEventHandler& handler : EventHandlerList) {
        const bool isForAnimation = handler.TriggerType == EntityViewEventTriggerType::SpineEvent;
        if (isForAnimation && handler.EventName == eventName) InternalTriggerEvent(handler);
    }
}

void EntityViewHelper::InternalTriggerEvent(const EntityViewEventHandler& handler) {
    if (handler.HandleDelay > 0) {
        // The entry holds its own copy of the handler. A delay of 0.5 set at 2.0 on the helper's
        // clock falls due at the first Advance that reaches 2.5.
        m_DelayHandlerList.push_back({m_ElapseSeconds + handler.HandleDelay, handler});
    } else {
        HandleEvent(handler);
    }
}

void EntityViewHelper::HandleEvent(const EntityViewEventHandler& handler) {
    Node* const target = FindTarget(handler.TargetObject);
    if (!target) return;

    // A clone uses the duration alone; Active and the particle flags count only for a controlled
    // child, where None changes nothing.
    if (handler.Type == EventHandleType::CloneChild) {
        ShowClone(*target, handler.Duration);
    } else if (handler.Active == ActiveControl::Enable) {
        EnableChild(*target, handler);
    } else if (handler.Active == ActiveControl::Disable) {
        target->SetActive(false);
    }
}

void EntityViewHelper::ShowClone(Node& target, float duration) {
    std::vector<Node*>& idle = m_CloneObjectPool[target.Name];
    // The target always has a parent here, because FindTarget refuses the helper's own node and
    // gives just nodes below it. The clone becomes a sibling of the target and keeps its place in
    // the world.
    if (idle.empty()) idle.push_back(&target.CloneInto(*target.Parent(), Keep::WorldPlacement));

    Node* const clone = idle.back();
    // Out of the pool while it is shown, so that overlapping events get separate clones; Advance
    // or OnHide puts it back.
    idle.pop_back();
    clone->SetActive(true);
    m_WaitRecycleList.push_back({m_ElapseSeconds + duration, clone});
}

Node* EntityViewHelper::FindTarget(const std::string& path) const {
    Node* const target = Owner().FindWithin(path);
    // The helper's own node is refused and reported like a missing child, so a handler cannot
    // switch off the whole view.
    if (target && target != &Owner()) return target;
    ReportMissingContent("EntityViewHelper", "child", path);
    return nullptr;
}

}  // namespace tavro
