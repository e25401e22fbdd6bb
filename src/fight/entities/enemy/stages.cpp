// An enemy's status, the end of its parts and actions, and the switch from stage to stage.

#include <algorithm>
#include <utility>

#include "core/checked.h"
#include "core/error.h"
#include "core/log.h"
#include "fight/entities/enemy_entity.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/records/enemy_info.h"

namespace tavro {

const AiStageInfo& EnemyEntity::CurStageInfo() const {
    if (!AiTypeInfo || !HasIndex(AiTypeInfo->AiStageList, CurStageIndex)) {
        throw OutOfRangeError("enemy {0} has no stage {1} in AI type {2}", EnemyId, CurStageIndex, AiTypeId);
    }
    return AiTypeInfo->AiStageList[CurStageIndex];
}

// The status

void EnemyEntity::SetStatus(tavro::EnemyStatus status) {
    EnemyStatus = status;
    CurActionPartIndex = 0;
    CurActionPartStatus = ActionPartStatus::Choosing;
    m_DecideAction = true;
}

/// As `SetStatus`, but passes over an opening for which the stage has no action.
void EnemyEntity::EnterStatus(tavro::EnemyStatus status) {
    const AiStageInfo& stage = CurStageInfo();
    if (status == EnemyStatus::StartStage && stage.StartActionId == 0) status = EnemyStatus::Normal;
    if (status == EnemyStatus::RestartStage && stage.RestartActionId == 0) status = EnemyStatus::Normal;
    if (status == EnemyStatus::BerserkStart && stage.BerserkStartActionId == 0) status = EnemyStatus::BerserkRepeat;
    SetStatus(status);
}

// Switching

void EnemyEntity::SwitchStage(int32_t stageIndex) {
    if (IsDead || (IsInBerserk() && !CurStageInfo().BerserkCanEndStage)) return;

    Attribute->CheckBuffEnd(DurationType::SwitchStage);
    Skiller.ClearBulletBox();
    CurNormalActionIndex = 0;
    m_StageRepeatCount = 0;
    m_StageLastTime = 0;

    if (stageIndex >= Count(AiTypeInfo->AiStageList)) {
        if (!AiTypeInfo->AiStageLoop) return DoEscape();
        stageIndex = 0;
    }
    EnterStage(stageIndex);
}

void EnemyEntity::EnterStage(int32_t stageIndex) {
    m_MaxStageIndex = std::max(m_MaxStageIndex, stageIndex);
    CurStageIndex = stageIndex;
    CurEnergy = 0;
    // Only a stage below the highest so far counts as entered again, so a loop of one stage starts afresh every time.
    EnterStatus(stageIndex < m_MaxStageIndex ? EnemyStatus::RestartStage : EnemyStatus::StartStage);
    SetStageSkill();

    const AiStageInfo& stage = CurStageInfo();
    if (!stage.SkinName.empty() && EntityView) EntityView->ChangeSkin(stage.SkinName);
    if (stage.ActionList.empty()) DebugService::LogError("当前阶段没有配置招式列表！{0} {1}", EnemyId, Info->EnemyName);
}

void EnemyEntity::SetStageSkill() {
    for (const int32_t skillId : m_StageSkillList) Skiller.DisableSkill(skillId);
    m_StageSkillList.clear();

    const auto listSkillsOf = [this](int32_t actionId) {
        for (const ActionPartInfo* part : GetActionPartByActionId(actionId)) m_StageSkillList.push_back(part->SkillId);
    };
    // The restart action is left out, and recorded fights rely on its skills not being there.
    const AiStageInfo& stage = CurStageInfo();
    for (const int32_t actionId : stage.ActionList) listSkillsOf(actionId);
    listSkillsOf(stage.StartActionId);
    listSkillsOf(stage.DieActionId);
    m_StageSkillList.insert(m_StageSkillList.end(), stage.CommonSkillList.begin(), stage.CommonSkillList.end());

    for (const int32_t skillId : m_StageSkillList) Skiller.AddSkill(skillId, 1);
}

// Requests from outside

/// A sub-enemy that could not start stays in its parent's list, and has no stage.
bool EnemyEntity::StageEndsBy(StageSwitchType type) const { return AiTypeInfo && CurStageInfo().SwitchType == type; }

void EnemyEntity::SwitchStageByEnemyDie(int32_t enemyId) {
    if (StageEndsBy(StageSwitchType::EnemyDie) && CurStageInfo().SwitchSelector == enemyId) {
        m_StageSwitchByEnemyDie = true;
    }
}

void EnemyEntity::SwitchStageBySkill() {
    if (StageEndsBy(StageSwitchType::BySkill)) m_StageSwitchBySkill = true;
}

void EnemyEntity::SwitchStageByParent() {
    if (StageEndsBy(StageSwitchType::ByParent)) m_StageSwitchByParent = true;
}

void EnemyEntity::AddEnergy(LFloat val) { CurEnergy = std::max(CurEnergy + val, LFloat::zero); }

void EnemyEntity::ForceEndActionPart() {
    if (!CurPartInfo) return;
    CurActionPartTime = CurPartInfo->Duration;
    CheckActionPartEnd();
}

// The stage step of the tick

void EnemyEntity::HandleStage() {
    const AiStageInfo& stage = CurStageInfo();
    if (EnemyStatus == EnemyStatus::Die && stage.DieActionId == 0) return DoDestroy();
    if (EnemyStatus == EnemyStatus::BerserkRepeat && stage.BerserkRepeatActionId == 0) return DoDestroy();

    if (stage.Energy > 0 && CurEnergy >= stage.Energy) {
        Skiller.TriggerSkill({.Type = SkillTriggerType::EnemyEnergyMax});
        const std::vector<EnergyLogicInfo>& logics = CurStageInfo().EnergyLogicInfoList;
        if (!logics.empty()) return ApplyEnergyLogic(logics.front());
    }
    CheckActionPartEnd();
}

void EnemyEntity::ApplyEnergyLogic(const EnergyLogicInfo& logic) {
    if (logic.Type != EnergyLogicType::SwitchStage) {
        throw OutOfRangeError("enemy {0} has the unknown energy logic {1}", EnemyId, logic.Type);
    }
    SwitchStage(logic.Value.ToInt());
}

void EnemyEntity::CheckActionPartEnd() {
    if (m_DecideAction) return;

    // A stage without actions ends one every tick, so that its time or repeat count may still take it to the next.
    const bool hasNoAction = m_CurActionId == NoAction;
    if (hasNoAction || IsPartOver()) {
        CurActionPartStatus = ActionPartStatus::Choosing;
        ++CurActionPartIndex;
        const bool isActionOver = hasNoAction || !HasIndex(CurActionInfo->ActionPartInfoList, CurActionPartIndex);
        if (isActionOver && FinishAction()) return EndStage();
    }

    if (!CurPartInfo) return RemoveForMissingAction();
    if (!CurPartInfo->NotSwitchStage && TakeStageCondition()) EndStage();
}

bool EnemyEntity::IsPartOver() const {
    return CurPartInfo && CurPartInfo->Duration != EndlessDuration && CurActionPartTime >= CurPartInfo->Duration;
}

/// True when the stage ends with the action.
bool EnemyEntity::FinishAction() {
    CurActionPartIndex = 0;
    switch (EnemyStatus) {
        case EnemyStatus::Normal: return FinishNormalAction();
        case EnemyStatus::StartStage:
        case EnemyStatus::RestartStage:
            if (IsSubEnemy && ParentEnemy->IsInBerserk()) {
                EnterBerserk();
            } else {
                SetStatus(EnemyStatus::Normal);
            }
            break;
        case EnemyStatus::Die: DoDestroy(); break;
        case EnemyStatus::BerserkStart: SetStatus(EnemyStatus::BerserkRepeat); break;
        case EnemyStatus::BerserkRepeat:  // The same action starts over.
        case EnemyStatus::Wait: break;
    }
    return false;
}

bool EnemyEntity::FinishNormalAction() {
    const AiStageInfo& stage = CurStageInfo();
    if (stage.SwitchType == StageSwitchType::Time && m_StageLastTime >= stage.SwitchParameter) return true;

    m_DecideAction = true;
    ++CurNormalActionIndex;
    if (CurNormalActionIndex < Count(stage.ActionList)) return false;

    CurNormalActionIndex = 0;
    ++m_StageRepeatCount;
    return stage.SwitchType == StageSwitchType::RepeatCount && m_StageRepeatCount >= stage.SwitchParameter;
}

/// Whether the stage ends now, in the middle of an action if need be. A request that ends it is used up.
bool EnemyEntity::TakeStageCondition() {
    const AiStageInfo& stage = CurStageInfo();
    const auto isAlive = [](const EnemyEntity* enemy) { return !enemy->IsDead; };
    switch (stage.SwitchType) {
        case StageSwitchType::HpPer: return Attribute->GetHpPercent() <= stage.SwitchParameter;
        case StageSwitchType::EnemyDie: return std::exchange(m_StageSwitchByEnemyDie, false);
        case StageSwitchType::WeakPointBreak: return WeakPointBreak;
        case StageSwitchType::BySkill: return std::exchange(m_StageSwitchBySkill, false);
        case StageSwitchType::SubEnemyLeft:
            return std::ranges::count_if(SubEnemyList, isAlive) <= stage.SwitchParameter;
        case StageSwitchType::ByParent: return std::exchange(m_StageSwitchByParent, false);
        case StageSwitchType::PosReach: return Transform.Pos.y <= stage.SwitchParameter;
        default: return false;
    }
}

void EnemyEntity::RemoveForMissingAction() {
    DebugService::LogWarning("{0}-{1}-AI:{2}存在配置错误，未找到招式", EnemyId, Info->EnemyName, AiTypeInfo->AiTypeId);
    DoDestroy();
}

}  // namespace tavro
