#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "core/record.h"
#include "platform/engine/scene/behaviour.h"

namespace tavro {

class BehaviourData;
class Skeleton;

/// The state that a child is put in whenever its view is shown.
struct ChildOnShow {
    std::string TargetObject;  ///< A path from the helper's node.
    bool Active = false;
};
TAVRO_RECORD(ChildOnShow, TargetObject, Active);

/// An event of the skeleton's animation, or the picking up of a prop.
TAVRO_ENUM(EntityViewEventTriggerType, SpineEvent = 0, GetProp = 1);
TAVRO_ENUM(EventHandleType, ControlChild = 0, CloneChild = 1);
TAVRO_ENUM(ActiveControl, None = 0, Enable = 1, Disable = 2);

/// What is done to a child when an event occurs.
struct EntityViewEventHandler {
    EntityViewEventTriggerType TriggerType = EntityViewEventTriggerType::SpineEvent;
    std::string EventName;  ///< Of the animation's event.
    float HandleDelay = 0;  ///< Seconds.
    EventHandleType Type = EventHandleType::ControlChild;
    std::string TargetObject;  ///< A path from the helper's node.
    ActiveControl Active = ActiveControl::None;
    bool PlayParticle = false;
    bool StopParticle = false;
    float Duration = 0;  ///< Seconds that a clone lives.
};
TAVRO_RECORD(EntityViewEventHandler, TriggerType, EventName, HandleDelay, Type, TargetObject, Active, PlayParticle,
             StopParticle, Duration);

struct EntityViewHelperSettings {
    std::vector<ChildOnShow> ChildOnShowList;
    std::vector<EntityViewEventHandler> EventHandlerList;
    OrderedMap<std::string, std::string> SlotMaterialOverrides;  ///< A material's name by a slot's.
};
TAVRO_RECORD(EntityViewHelperSettings, ChildOnShowList, EventHandlerList, SlotMaterialOverrides);

/// On the root of a hero's, enemy's or prop's prefab: switches, restarts or clones children when events occur.
class EntityViewHelper : public Behaviour, public EntityViewHelperSettings {
public:
    explicit EntityViewHelper(const BehaviourData& data);

    /// At each show. The skeleton, if there is one, must just have been initialised, which drops its earlier listeners.
    void InitHelper(Skeleton* skeleton);
    /// Moves the helper's own clock on, and does what has become due.
    void Advance(float elapseSeconds);
    /// Drops the delayed handlers and takes the clones back.
    void OnHide();

    void TriggerEventByType(EntityViewEventTriggerType type);
    void PushCloneToPool(Node& clone);

private:
    struct DelayedHandler {
        float DueTime;
        EntityViewEventHandler Handler;
    };
    struct LiveClone {
        float DueTime;
        Node* Clone;
    };

    void ListenTo(Skeleton& skeleton);
    void OnAnimationEvent(const std::string& eventName);
    void InternalTriggerEvent(const EntityViewEventHandler& handler);
    void HandleEvent(const EntityViewEventHandler& handler);
    void ShowClone(Node& target, float duration);
    Node* FindTarget(const std::string& path) const;

    float m_ElapseSeconds = 0;
    std::vector<DelayedHandler> m_DelayHandlerList;
    std::vector<LiveClone> m_WaitRecycleList;
    std::map<std::string, std::vector<Node*>> m_CloneObjectPool;  ///< Idle clones by name; they outlast a hide.
};

}  // namespace tavro
