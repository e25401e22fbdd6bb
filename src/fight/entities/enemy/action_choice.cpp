// Which action an enemy runs next.

#include "core/checked.h"
#include "core/error.h"
#include "core/lists.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {

namespace {

// Turns an enemy's status into the action and the part it runs now. SetActionAndPart decides anew
// only while m_DecideAction is set, as SetStatus and FinishNormalAction do, and then points
// CurPartInfo at the part under CurActionPartIndex. A decision reads an action id from the current
// stage; an id of FirstChooseActionId or more stands for a choice group, from which one eligible
// candidate is taken. GetActionPartByActionId walks the same ids without choosing, so that skills
// can be added for whatever a group may yield later.
bool IsChoiceGroup(int32_t actionId) { return actionId >= FirstChooseActionId; }

const ActionInfo* FindAction(const EnemyInfo& enemy, int32_t actionId) {
    return FindBy(enemy.ActionInfoList, &ActionInfo::ActionId, actionId);
}

void AppendParts(std::vector<const ActionPartInfo*>& parts, const ActionInfo& action) {
    for (const ActionPartInfo& part : action.ActionPartInfoList) parts.push_back(&part);
}

// Conditions are ignored here, because which of them will hold when the group is used is not known
// yet. A candidate whose action does not exist adds nothing.
void AppendCandidateParts(std::vector<const ActionPartInfo*>& parts, const EnemyInfo& enemy, int32_t chooseId) {
    for (const ActionChooseInfo& group : enemy.ActionChooseInfoList) {
        if (group.ChooseId != chooseId) continue;
        for (const ActionChooseCondition& candidate : group.ActionList) {
            if (const ActionInfo* action = FindAction(enemy, candidate.ActionId)) AppendParts(parts, *action);
        }
    }
}

}  // namespace

// The pointers lead into the lists of Info and own nothing. Parts shared by several candidates
// appear once for each of them.
std::vector<const ActionPartInfo*> EnemyEntity::GetActionPartByActionId(int32_t actionId) const {
    std::vector<const ActionPartInfo*> parts;
    // An id of FirstChooseActionId + 3 means the group whose ChooseId is 3.
    if (IsChoiceGroup(actionId)) AppendCandidateParts(parts, *Info, actionId - FirstChooseActionId);
    for (const ActionInfo& action : Info->ActionInfoList) {
        if (action.ActionId == actionId) AppendParts(parts, action);
    }
    return parts;
}

void EnemyEntity::SetActionAndPart() {
    if (m_DecideAction) DecideAction();
    // Looked up on every call, because the part index moves on within an action while the action
    // stays the same.
    if (CurActionInfo) CurPartInfo = &At(CurActionInfo->ActionPartInfoList, CurActionPartIndex, "action part");
}

void EnemyEntity::DecideAction() {
    m_DecideAction = false;
    // SetActionAndPart sets the part again only when an action is found, so without this a failed
    // decision would leave the part of the previous action running.
    CurPartInfo = nullptr;
    m_CurActionId = ActionIdOfStatus();
    if (IsChoiceGroup(m_CurActionId)) m_CurActionId = ChooseFromGroup(m_CurActionId);

    // An action without parts is as good as missing.
    const ActionInfo* action = FindAction(*Info, m_CurActionId);
    CurActionInfo = action && !action->ActionPartInfoList.empty() ? action : nullptr;
}

int32_t EnemyEntity::ActionIdOfStatus() const {
    const AiStageInfo& stage = CurStageInfo();
    switch (EnemyStatus) {
        case EnemyStatus::Normal:
            // FinishNormalAction wraps the index and SwitchStage zeroes it, so the check matters
            // for a stage with an empty list, which yields NoAction.
            return HasIndex(stage.ActionList, CurNormalActionIndex) ? stage.ActionList[CurNormalActionIndex] : NoAction;
        case EnemyStatus::StartStage: return stage.StartActionId;
        case EnemyStatus::RestartStage: return stage.RestartActionId;
        case EnemyStatus::Die: return stage.DieActionId;
        case EnemyStatus::BerserkStart: return stage.BerserkStartActionId;
        case EnemyStatus::BerserkRepeat: return stage.BerserkRepeatActionId;
        case EnemyStatus::Wait: break;
    }
    return NoAction;
}

/// Gives the group's own id back when there is nothing to choose. Groups do not nest.
int32_t EnemyEntity::ChooseFromGroup(int32_t groupActionId) {
    const ActionChooseInfo* group =
        FindBy(Info->ActionChooseInfoList, &ActionChooseInfo::ChooseId, groupActionId - FirstChooseActionId);
    // DecideAction looks the returned id up like that of a plain action, so an action listed under
    // the group's own id serves as the fallback.
    if (!group) return groupActionId;

    const ScratchList<int32_t> actionIds = EligibleActions(*group);
    if (actionIds.empty()) return groupActionId;
    // A range of one makes no draw.
    return actionIds[World->RandomService->Range(0, Count(actionIds))];
}

// Say candidates 11, 12 and 13 are listed and only 11 fails its condition. Random gives all three,
// FirstCondition gives just 12, and RandomCondition gives 12 and 13. The result is empty when no
// candidate qualifies.
ScratchList<int32_t> EnemyEntity::EligibleActions(const ActionChooseInfo& group) const {
    const ActionChooseLogic logic = group.ChooseLogic;
    // The test relies on Random and RandomCondition being the lowest and highest logic values. A
    // new one beyond them would throw here until the bounds are moved.
    if (logic < ActionChooseLogic::Random || logic > ActionChooseLogic::RandomCondition) {
        throw OutOfRangeError("enemy {0} has the unknown choice logic {1}", EnemyId, logic);
    }

    ScratchList<int32_t> actionIds;
    for (const ActionChooseCondition& candidate : group.ActionList) {
        if (logic != ActionChooseLogic::Random && !CheckActionChooseCondition(candidate)) continue;
        actionIds.push_back(candidate.ActionId);
        if (logic == ActionChooseLogic::FirstCondition) break;
    }
    return actionIds;
}

bool EnemyEntity::CheckActionChooseCondition(const ActionChooseCondition& condition) const {
    using enum ActionChooseConditionType;
    // Wrapped in a lambda so that conditions about anything else do not ask for player 0.
    const auto playerX = [this] { return World->HeroSystem->RequirePlayer(0).Transform.Pos.x; };
    switch (condition.Type) {
        case None: return true;
        // Both hit point tests include the limit, so at exactly Param percent low and high hold
        // together. The position tests below split cleanly instead: at x equal to Param only the
        // "less" one holds.
        case SelfHpLow: return Attribute->GetHpPercent() <= condition.Param;
        case SelfHpHigh: return Attribute->GetHpPercent() >= condition.Param;
        case EnemyCount:
            return World->EnemySystem->GetEnemyCount(/*isLive=*/true, /*containIgnoreCount=*/false) >= condition.Param;
        case HasBuff: return Attribute->CheckBuffExistBySkill(condition.Selector);
        case SelfXLess: return Transform.Pos.x <= condition.Param;
        case SelfXGreat: return Transform.Pos.x > condition.Param;
        case PlayerXLess: return playerX() <= condition.Param;
        case PlayerXGreat: return playerX() > condition.Param;
    }
    // Reached by a type that matches no case. The switch has no default, so a new type needs a
    // case of its own.
    throw OutOfRangeError("enemy {0} has the unknown choice condition {1}", EnemyId, condition.Type);
}

}  // namespace tavro
