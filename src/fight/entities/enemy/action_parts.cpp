// What the current part of an enemy's action does in a tick, its movement aside.

#include "core/checked.h"
#include "core/lists.h"
#include "core/log.h"
#include "fight/entities/child_operation.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/motion.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/camera_system.h"
#include "fight/systems/level_system.h"

namespace tavro {

namespace {

// Runs one tick of the current action part, which SetActionAndPart must have chosen before.
// HandlePart starts a part whose status is still Choosing, which resets its clocks, its skill flag
// and its list of fired events, and then runs it: move, turn, skill, events, and the clocks last.
// CheckActionPartEnd compares the part clock with the duration and sets the status back to
// Choosing for the next part. Events are looked up by id in the enemy's record and act on the
// view, the boxes, the sound or the level.
constexpr int32_t NeverBerserk = -1;

}  // namespace

void EnemyEntity::HandlePart(LFloat deltaTime) {
    if (m_CurActionId == NoAction || !CurPartInfo) return;
    // The status is already Doing when StartPart fails, so the start is not tried again. The
    // failing case is a move to a target with a duration of 0, and IsPartOver holds for that part
    // at once.
    if (CurActionPartStatus == ActionPartStatus::Choosing && !StartPart(*CurPartInfo, deltaTime)) return;
    RunPart(*CurPartInfo, deltaTime);
}

/// False when the part cannot run.
bool EnemyEntity::StartPart(const ActionPartInfo& part, LFloat deltaTime) {
    if (part.NeedChangeAnim && EntityView) EntityView->ChangeAnimation(part.AnimationName, true);
    CurActionPartStatus = ActionPartStatus::Doing;
    CurActionPartTime = 0;
    m_CurActionPartSkillTime = 0;
    m_HasTriggerSkill = false;
    // Fired events are remembered by their index in the part. Left uncleared, event 0 of the last
    // part would silence event 0 of this one.
    m_DoneEventIndex.clear();
    // Comes before the camera and the children, so a part that cannot move touches neither. Its
    // animation has changed by then.
    if (!StartMove(part, deltaTime)) return false;

    World->CameraSystem->CreateCameraEvent(part.CameraId);
    OperateChildren(part);
    if (FightConfig->LogEnemyActionTick) {
        DebugService::LogInfo("{0} - {1} 招式： {2} - {3} 第 {4} 部分 Tick:{5}", EnemyId, Info->EnemyName,
                              CurActionInfo->ActionId, CurActionInfo->ActionName, CurActionPartIndex + 1, World->Tick);
    }
    return true;
}

void EnemyEntity::OperateChildren(const ActionPartInfo& part) const {
    for (const EnemyChildOperate& operation : part.ChildOperateList) {
        ApplyChildOperation(EntityView, operation.Type, operation.ChildName);
    }
}

void EnemyEntity::RunPart(const ActionPartInfo& part, LFloat deltaTime) {
    // Read once, so that the move and the part clock agree within the tick even if the skill or an
    // event changes the controls in between.
    const bool canMove = CheckCanMove();
    if (part.MoveType == EnemyMoveType::ByBezier) ReportIfEndless(part);
    if (canMove) Move(part, deltaTime);
    // Must follow the move, since turning by path takes its direction from the step just made. It
    // also runs while a control prevents moving.
    Turn(part, deltaTime);

    // The clocks advance only at the end of the tick, so the first tick of a part sees 0, and a
    // skill or event without delay is due in it.
    FirePartSkillIfDue(part);
    // DoDie switches this off, and the parts of the die action must not switch it on again.
    if (EnemyStatus != EnemyStatus::Die) ReceiveForceAttack = part.ReceiveForceAttack;
    HandleEvent(part);

    // A control holds up the part and its events, but not its skill.
    if (canMove) CurActionPartTime += ToMilliseconds(deltaTime);
    m_CurActionPartSkillTime += ToMilliseconds(deltaTime);
    // Counted in seconds, unlike the two millisecond clocks above. FinishNormalAction compares it
    // with the stage's SwitchParameter.
    m_StageLastTime += deltaTime;
}

void EnemyEntity::FirePartSkillIfDue(const ActionPartInfo& part) {
    // A skill id of 0 means none, and the flag limits the skill to one shot per part. With a
    // SkillPoint of 500 and ticks of 50 ms, the clock reads 500 on the eleventh tick, and the
    // skill fires then.
    if (part.SkillId == 0 || m_HasTriggerSkill || m_CurActionPartSkillTime < part.SkillPoint) return;
    Skiller.TriggerSingleSkill(part.SkillId, {.Type = SkillTriggerType::Ai});
    m_HasTriggerSkill = true;
}

// Events

void EnemyEntity::HandleEvent(const ActionPartInfo& part) {
    for (int32_t index = 0; index < Count(part.EventList); ++index) {
        const EnemyEventInstanceInfo& timed = part.EventList[index];
        if (CurActionPartTime < timed.DelayTime || Contains(m_DoneEventIndex, index)) continue;
        // Marked before the lookup, so an event id that does not exist is logged once per run of
        // the part and not on every tick.
        m_DoneEventIndex.push_back(index);

        if (const EnemyEventInfo* event = FindBy(Info->EnemyEventInfoList, &EnemyEventInfo::Id, timed.Id)) {
            FireEvent(*event);
        } else {
            DebugService::LogError("{0}-{1} {2}-{3}使用了不存在的事件{4}!", EnemyId, Info->EnemyName,
                                   CurActionInfo->ActionId, CurActionInfo->ActionName, timed.Id);
        }
    }
}

void EnemyEntity::FireEvent(const EnemyEventInfo& event) {
    switch (event.Type) {
        case EnemyEventType::BossActive:
            if (m_IsBoss) ActivateBoss(event.IntParam1);
            break;
        case EnemyEventType::ChangeBoundingCenter:
            // An index without a box leaves the boxes as they are.
            if (OBB* box = BoundingBox.GetBoxByIndex(event.IntParam1)) box->Center = event.VectorParam1;
            break;
        case EnemyEventType::ChangeBoundingHalfSize:
            if (OBB* box = BoundingBox.GetBoxByIndex(event.IntParam1)) box->SetBoxSize(event.VectorParam1);
            break;
        case EnemyEventType::ChangeAnimation:
            if (EntityView) EntityView->ChangeAnimation(event.StringParam1, true);
            break;
        case EnemyEventType::ChangeStatePos:
            if (EntityView) EntityView->ChangeStatePos(event.VectorParam1);
            break;
        case EnemyEventType::PlaySound:
            // The roll is part of the fight even where nothing is heard.
            if (World->RandomService->Roll() < event.IntParam1) World->AudioService->PlaySound(event.IntParam2);
            break;
        case EnemyEventType::PlayTalk: World->ViewService->ShowFightTalk(event.IntParam1, this); break;
        case EnemyEventType::ShowFightTip: World->ViewService->ShowFightTip(event.IntParam1); break;
        case EnemyEventType::ShowCustomTime:
            World->LevelSystem->ShowCustomTime(event.IntParam1, event.IntParam2);
            break;
        case EnemyEventType::HideCustomTime: World->LevelSystem->HideCustomTime(); break;
    }
}

void EnemyEntity::ActivateBoss(int32_t bossViewId) {
    // HandleBerserk counts down whenever the time left is not LFloat::MaxValue. A BerserkTime of
    // -1 must not be copied, as it would already be below zero and set off berserk on the next
    // tick in Normal status.
    if (AiTypeInfo->BerserkTime != NeverBerserk) BerserkTimeLeft = AiTypeInfo->BerserkTime;
    World->ViewService->BossActive(*this, bossViewId);
    World->AudioService->PlaySound(FightSoundDefine::BossInfo);
}

}  // namespace tavro
