/*
 * Runs a camera script as an entity. The events wait side by side, each with its own delay counted
 * from the start, and the entity destroys itself once all have fired. `DoStart` has to come before
 * any update, since it loads `Info` and sizes the lists that share their indexes with `EventList`.
 */
#include "fight/entities/camera_entity.h"

#include "fight/entities/motion.h"
#include "fight/framework/records/camera_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"

namespace tavro {

void CameraEntity::DoAwake() { EntityType = EntityType::Camera; }

void CameraEntity::DoStart() {
    Info = &World->GameConfigService->RequireInfo<CameraInfo>(CameraId);
    BaseEntity::DoStart();
    m_ActiveDelayList.assign(Info->EventList.size(), 0);
    m_DurationList.assign(Info->EventList.size(), 0);
    // Fires events without a delay at once. If the script has no others, or is empty, the entity
    // is destroyed within its start.
    CheckEvent(0);
}

void CameraEntity::DoUpdate(LFloat deltaTime) { CheckEvent(deltaTime); }

void CameraEntity::DoDestroy() {
    // Keeps a second call from running the base class's destruction again.
    if (!IsDestroyed) BaseEntity::DoDestroy();
}

void CameraEntity::CheckEvent(LFloat deltaTime) {
    bool allFired = true;
    for (size_t index = 0; index < m_ActiveDelayList.size(); ++index) {
        int32_t& waited = m_ActiveDelayList[index];
        if (waited == Fired) continue;

        // An event fires in the tick after the one that completes its delay.
        const CameraEventInfo& event = Info->EventList[index];
        // With a delay of 100 and ticks of 50, the wait reaches 100 in the second tick and the
        // event fires in the third.
        if (waited < event.ActiveDelay) {
            waited += ToMilliseconds(deltaTime);
            allFired = false;
        } else {
            // Marked so that later ticks skip the event, which would otherwise fire again.
            waited = Fired;
            FireEvent(event);
        }
    }
    if (allFired) DoDestroy();
}

void CameraEntity::FireEvent(const CameraEventInfo& event) {
    IViewService& view = *World->ViewService;
    switch (event.EventType) {
        case CameraEventType::Scale: return view.ScaleCamera(event.ScaleTarget, event.ScaleTime);
        case CameraEventType::Shake: return view.ShakeCamera(event.ShakeName);
        case CameraEventType::MoveTo: return view.MoveCamera(event.MoveTarget, event.MoveTime);
        case CameraEventType::SetBoundary:
            return view.SetCameraBoundary(static_cast<float>(event.Boundary.x.ToLong()),
                                          static_cast<float>(event.Boundary.y.ToLong()), event.BoundaryTime);
    }
}

void CameraEntity::ListState(StateFields& fields) const {
    fields.Add("BeIgnoreFromSkill", BeIgnoreFromSkill);
    fields.Add("CameraId", CameraId);
    fields.Add("EntityId", EntityId);
    fields.Add("HasView", HasView);
    fields.Add("IsDead", IsDead);
    fields.Add("IsDestroyed", IsDestroyed);
    fields.Add("PrefabName", PrefabName);
    fields.Add("ReceiveForceAttack", ReceiveForceAttack);
    fields.Add("WeakPointHp", WeakPointHp);
    fields.Add("EntityType", EntityType);
    fields.Add("Transform", Transform);
    fields.AddList("m_ActiveDelayList", m_ActiveDelayList);
    fields.AddList("m_DurationList", m_DurationList);
}

}  // namespace tavro
