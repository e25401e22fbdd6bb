#pragma once

#include <span>
#include <vector>

#include "fight/combat/skill_context.h"
#include "fight/combat/skill_event.h"
#include "fight/framework/state_fields.h"
#include "math/lvector2.h"

namespace tavro {

class BaseEntity;
class CAttribute;
class Skill;
class WorldSystem;

/// The working unit of a skill. Started by a poll or an event, it casts once or several times, then cools down.
/// Each cast picks its targets, tests its conditions, makes a skill result and releases bullets.
class SkillPart : public HashedState<SkillPart> {
public:
    SkillPart(Skill& skill, const SkillContext& context);

    /// Starts the first cooldown.
    void Init();
    void DoUpdate(LFloat deltaTime);
    /// Starts the part if it is ready and listens for this event. True when its first cast passed its conditions.
    bool TriggerSkill(const SkillEvent& event);

    /// Whether the cooldown allows a start.
    bool CheckCd() const;
    /// In seconds; 0 when ready, and also when locked.
    LFloat GetRemainCd() const;
    /// These three leave a locked part as it is.
    void ClearCd();
    void CutDownCd(int val);
    void CutDownCdByPer(LFloat ratio);

    /// Whether the owner is free of the controls that block this type of skill.
    bool CheckCanCast() const;
    bool IsCasting() const { return m_IsCasting; }

    void AddBulletBoxRef(int entityId);
    void RemoveBulletBoxRef(int entityId);
    /// Destroys the bullet boxes that the part has released.
    void ClearBulletBox();

    CAttribute& BelongAttribute() const;
    void ListState(StateFields& fields) const;

    int SkillId = 0;
    int SkillPartId = 0;
    const SkillPartInfo* PartInfo = nullptr;
    SkillContext Context;
    WorldSystem* World = nullptr;
    BaseEntity* BelongEntity = nullptr;
    Skill* BelongSkill = nullptr;

private:
    static constexpr int LockedCd = -1;
    static constexpr int EndlessCasts = -1;

    // Cooldown: skill_part.cpp
    bool IsCdLocked() const { return m_TargetCdTime == LockedCd; }
    void UpdateCd(LFloat deltaTime);
    LFloat CdRate() const;
    void FinishCd();

    // Starting: skill_part_triggers.cpp
    bool CanStart() const;
    bool CheckAutoTrigger();

    // Casting: skill_part_casting.cpp
    bool StartCast(EventTargets eventTargets, int customVal);
    void CheckMultiCast();
    void ReportStart();
    void AnnounceStart();
    void AnnounceIfActiveSkill(SkillTriggerType type);
    bool Cast(EventTargets eventTargets, int customVal);
    void CastEnd();
    void ThinOutTargets();
    bool CreateResultWhenBulletHit() const;
    void ReleaseBullets(EventTargets eventTargets);
    void ReleaseFromOwner();
    void ReleaseBox(LVector2 position, std::span<BaseEntity* const> lockTargets, BaseEntity* followEntity);

    bool m_CdFinish = false;
    int m_TargetCdTime = 0;  ///< Length of the running cooldown in ms; 0 is always ready.
    int m_CdTime = 0;        ///< Elapsed. What runs past a cooldown counts toward the next.

    bool m_IsCasting = false;
    int m_CastGapTime = 0;  ///< Since the last cast.
    int m_CastTotalCount = 0;
    int m_CastedCount = 0;
    bool m_ConditionSuccessInTrigger = false;  ///< Some cast of this sequence passed its conditions.
    bool m_PassiveTriggered = false;

    std::vector<int> m_BulletBoxList;
    /// Picked anew by each cast and never read between casts. A cast nested in another replaces the outer one's.
    std::vector<BaseEntity*> m_TempTargetList;
    std::vector<int> m_TargetInOnceTrigger;  ///< Ids of the targets that this sequence has used.
};

}  // namespace tavro
