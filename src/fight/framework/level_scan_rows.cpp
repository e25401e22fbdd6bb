// One step of the level scan, and the rows that each kind of row leads to.
#include <algorithm>

#include "core/checked.h"
#include "core/lists.h"
#include "core/log.h"
#include "fight/framework/level_scan.h"
#include "fight/framework/nesting_guard.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/records/skill_info.h"
#include "fight/framework/services.h"

namespace tavro {
namespace {

// An action that cannot be followed is only noted, and the scan goes on.
void LogSkippedAction(const EnemyInfo& enemy, int32_t actionId) {
    DebugService::LogInfo("enemyid:{0} actionid:{1}", enemy.EnemyId, actionId);
}

}  // namespace

void LevelScan::VisitBackground(int32_t id) { Visit({.Kind = InfoKind::BackgroundInfo, .Id = id}); }

// An id of 0 means "none" for cameras, skills and bullets, so their Visit functions drop it before
// it can be requested. Backgrounds, props and enemies are passed on unfiltered.
void LevelScan::VisitCamera(int32_t id) {
    if (id != 0) Visit({.Kind = InfoKind::CameraInfo, .Id = id});
}

void LevelScan::VisitProp(int32_t id, int32_t instanceParameter, BulletState state) {
    Visit({.Kind = InfoKind::PropInfo, .Id = id, .Variant = instanceParameter, .State = state});
}

void LevelScan::VisitEnemy(int32_t id, int32_t aiTypeId, BulletState state) {
    Visit({.Kind = InfoKind::EnemyInfo, .Id = id, .Variant = aiTypeId, .State = state});
}

void LevelScan::VisitSkill(int32_t id, BulletState state) {
    if (id != 0) Visit({.Kind = InfoKind::SkillInfo, .Id = id, .State = state});
}

void LevelScan::VisitBullet(int32_t id, BulletState state) {
    if (id != 0) Visit({.Kind = InfoKind::BulletInfo, .Id = id, .State = state});
}

// Every row except the level's and the heroes' goes through here: it is requested if missing,
// otherwise marked, listed and followed. The Follow functions call back into Visit, so the walk
// runs, for example, from an enemy through its actions to a skill and on to that skill's bullets.
void LevelScan::Visit(const Node& node) {
    const NestingGuard guard("configuration rows");

    if (!m_Store.GameConfigService->HasInfo(node.Kind, node.Id)) {
        // A row already on its way is walked only with the bullet state of the first request.
        const bool isFirstRequest = m_Requested.emplace(node.Kind, node.Id, node.Variant).second;
        // Nothing is marked as walked while the row is awaited. The callback repeats the whole
        // visit with the same node, and by then HasInfo is expected to hold.
        if (isFirstRequest) Request(node.Kind, node.Id, [node](LevelScan& scan) { scan.Visit(node); });
        return;
    }

    const auto row = m_Store.GameConfigService->GetInfo(node.Kind, node.Id);
    // The null test comes first, so an id without a row never enters the preload sets. Marking
    // comes before following, which is what ends rings: a skill that adds itself is refused on its
    // second visit.
    if (!row || !MarkWalked(node)) return;
    m_UsedRows.Add(row);

    // The casts rely on a row's class matching the kind it was looked up by. Backgrounds and
    // cameras lead to no further rows.
    switch (node.Kind) {
        case InfoKind::PropInfo: return FollowProp(static_cast<const PropInfo&>(*row), node.Variant, node.State);
        case InfoKind::EnemyInfo: return FollowEnemy(static_cast<const EnemyInfo&>(*row), node.Variant, node.State);
        case InfoKind::SkillInfo: return FollowSkill(static_cast<const SkillInfo&>(*row), node.State);
        case InfoKind::BulletInfo: return FollowBullet(static_cast<const BulletInfo&>(*row), node.State);
        default: return;
    }
}

// Kept apart from Visit because the skills come from the player's hero data and not from the
// hero's row. There is no check for repeats: two players with the same hero id each add their own
// entry to a team list.
void LevelScan::VisitHero(const std::shared_ptr<FightHeroData>& hero, int32_t teamIndex, int32_t playerIndex) {
    const NestingGuard guard("configuration rows");

    const int32_t heroId = Require(hero, "a hero").HeroId;
    if (!m_Store.GameConfigService->HasInfo(InfoKind::HeroInfo, heroId)) {
        // The capture copies the shared pointer, which keeps the hero data alive until its row
        // arrives. Each hero makes its own request, since each has its own data to resume with.
        return Request(InfoKind::HeroInfo, heroId,
                       [=](LevelScan& scan) { scan.VisitHero(hero, teamIndex, playerIndex); });
    }
    const auto row = m_Store.GameConfigService->GetInfo(InfoKind::HeroInfo, heroId);
    if (!row) return;

    (teamIndex == 0 ? m_Store.HeroTeamASet : m_Store.HeroTeamBSet).push_back(hero);
    m_UsedRows.Add(row);

    // Being the local player outweighs the team: a hero of team 1 whose player index equals
    // LocalPlayerId gets Mine, not OtherTeam.
    BulletState state = teamIndex == 0 ? BulletState::MyTeam : BulletState::OtherTeam;
    if (playerIndex == m_Store.SimulatorService->LocalPlayerId) state = BulletState::Mine;
    for (const FightSkill& skill : hero->SkillList) VisitSkill(skill.SkillId, state);
}

// The scan must be owned by a shared_ptr. Otherwise weak_from_this is empty, the lock fails and no
// awaited row is ever resumed.
void LevelScan::Request(InfoKind kind, int32_t id, std::function<void(LevelScan&)> resume) {
    // The row may arrive after the fight is gone.
    m_Store.ResService->LoadConfig(kind, id, [weakScan = weak_from_this(), resume = std::move(resume)] {
        if (const auto scan = weakScan.lock()) resume(*scan);
    });
}

// Returns true on the first visit only. Bullets are marked per set, so bullet 7 reached as Normal
// and later as Delayed is in both sets and is followed twice. For other kinds the key leaves out
// the bullet state, so the first visit decides it.
bool LevelScan::MarkWalked(const Node& node) {
    switch (node.Kind) {
        case InfoKind::EnemyInfo: return m_Store.EnemySet.Add({node.Id, node.Variant});
        case InfoKind::BulletInfo: return BulletSetFor(node.State).Add(node.Id);
        default: return m_Walked.emplace(node.Kind, node.Id, node.Variant).second;
    }
}

// Normal and OtherTeam share the normal set through the default case.
OrderedSet<int32_t>& LevelScan::BulletSetFor(BulletState state) {
    switch (state) {
        case BulletState::Mine: return m_Store.BulletSetMy;
        case BulletState::MyTeam: return m_Store.BulletSetTeam;
        case BulletState::Delayed: return m_Store.BulletSetDelayNormal;
        default: return m_Store.BulletSetNormal;
    }
}

// PropSelector is read by type: a camera id for CameraEvent, a bullet id for Magnet. The instance
// parameter picks a hero only for HeroAssist; for other types it just tells variants apart.
void LevelScan::FollowProp(const PropInfo& prop, int32_t instanceParameter, BulletState state) {
    if (prop.Type == PropType::CameraEvent) VisitCamera(prop.PropSelector);
    if (prop.Type == PropType::Magnet) VisitBullet(prop.PropSelector, state);
    if (prop.Type == PropType::HeroAssist) {
        // A replay holds only the assist heroes that were picked up.
        if (const auto hero = m_Store.GameConfigService->GetAssistHero(instanceParameter)) VisitHero(hero, 0, 0);
    }
    VisitBullet(prop.GetEffectBulletId, state);
}

// Follows only the AI type asked for; another AI type of the same enemy is a separate visit.
// Sub-enemies inherit the bullet state, and one that leads back to its parent stops at the enemy
// set.
void LevelScan::FollowEnemy(const EnemyInfo& enemy, int32_t aiTypeId, BulletState state) {
    const AiTypeInfo* aiType = FindBy(enemy.AiTypeList, &AiTypeInfo::AiTypeId, aiTypeId);
    if (!aiType) return DebugService::LogError("敌人:{0} AI:{1} 不存在", enemy.EnemyId, aiTypeId);

    for (const SubEnemyInfo& subEnemy : aiType->SubEnemyList) VisitEnemy(subEnemy.EnemyId, subEnemy.AiTypeId, state);
    for (const AiStageInfo& stage : aiType->AiStageList) FollowStage(enemy, stage, state);
}

void LevelScan::FollowStage(const EnemyInfo& enemy, const AiStageInfo& stage, BulletState state) {
    for (int32_t skillId : stage.CommonSkillList) VisitSkill(skillId, state);

    // Shared by the listed actions and the five special ones below, so a choose group reachable
    // from both is expanded once for this stage.
    std::vector<int32_t> seenGroups;
    for (int32_t actionId : stage.ActionList) FollowAction(enemy, actionId, state, seenGroups);
    for (int32_t actionId : {stage.StartActionId, stage.DieActionId, stage.BerserkStartActionId,
                             stage.BerserkRepeatActionId, stage.RestartActionId}) {
        FollowAction(enemy, actionId, state, seenGroups);
    }
    VisitBullet(stage.DieEffectId, state);
}

void LevelScan::FollowAction(const EnemyInfo& enemy, int32_t actionId, BulletState state,
                             std::vector<int32_t>& seenGroups) {
    if (actionId == 0) return;
    // One id range serves two purposes: ids from FirstChooseActionId upwards name choose groups,
    // and lower ones name actions.
    if (actionId >= FirstChooseActionId) return FollowChooseGroup(enemy, actionId, state, seenGroups);

    const ActionInfo* action = FindBy(enemy.ActionInfoList, &ActionInfo::ActionId, actionId);
    if (!action || action->ActionPartInfoList.empty()) return LogSkippedAction(enemy, actionId);

    for (const ActionPartInfo& part : action->ActionPartInfoList) {
        VisitSkill(part.SkillId, state);
        VisitCamera(part.CameraId);
    }
}

void LevelScan::FollowChooseGroup(const EnemyInfo& enemy, int32_t actionId, BulletState state,
                                  std::vector<int32_t>& seenGroups) {
    // Group ids are stored without the offset: an action id of FirstChooseActionId + 3 refers to
    // the group with ChooseId 3.
    const int32_t chooseId = actionId - FirstChooseActionId;
    const ActionChooseInfo* group = FindBy(enemy.ActionChooseInfoList, &ActionChooseInfo::ChooseId, chooseId);
    if (!group) return LogSkippedAction(enemy, actionId);
    // Once per stage: groups may form rings, and the paths through them are exponentially many.
    if (Contains(seenGroups, chooseId)) return;

    const NestingGuard guard("choose groups");
    // Recorded before the candidates are followed, so that a ring from group 1 to group 2 and back
    // finds group 1 already seen.
    seenGroups.push_back(chooseId);
    for (const auto& candidate : group->ActionList) FollowAction(enemy, candidate.ActionId, state, seenGroups);
}

void LevelScan::FollowSkill(const SkillInfo& skill, BulletState state) {
    for (const SkillPartInfo& part : skill.SkillPartInfoList) {
        FollowSkillResult(part, state);

        // The third selector holds a skill id only when the other two are 0: selectors 0, 0, 205
        // lead to skill 205, while 0, 1, 205 lead to none.
        const bool givesRecordedSkill =
            part.BuffType == BuffType::Record && part.ResultSelector == 0 && part.ResultSelector2 == 0;
        if (givesRecordedSkill) VisitSkill(part.ResultSelector3, state);

        VisitBullet(part.BulletId, state);
        VisitBullet(part.EffectBulletId, state);
    }
}

// The result type decides how the selectors are read. For CallEnemyAt, 30 and 2 mean enemy 30 with
// AI type 2; for ChangeEnergy and ChangeCounting the skill is in the second selector.
void LevelScan::FollowSkillResult(const SkillPartInfo& part, BulletState state) {
    switch (part.ResultType) {
        case SkillResultType::CallEnemyAt: return VisitEnemy(part.ResultSelector, part.ResultSelector2, state);
        case SkillResultType::ReleasePropAt: return VisitProp(part.ResultSelector, part.ResultSelector2, state);
        case SkillResultType::AddSkill:
        case SkillResultType::AddBuffById: return VisitSkill(part.ResultSelector, state);
        case SkillResultType::ChangeEnergy:
        case SkillResultType::ChangeCounting: return VisitSkill(part.ResultSelector2, state);
        default: return;
    }
}

void LevelScan::FollowBullet(const BulletInfo& bullet, BulletState state) {
    const auto followPath = [&](const BulletPathInfo& path) {
        // A path that creates no bullets may still name one, which is then left out of the
        // preload.
        if (path.CreateBulletCount > 0) VisitBullet(path.CreateBulletId, state);
    };
    for (const BulletBoxInfo& box : bullet.BoxInfoList) {
        VisitBullet(box.PilotBulletId, state);
        std::ranges::for_each(box.PathInfoList, followPath);
        followPath(box.DestroyPath);
    }
}

}  // namespace tavro
