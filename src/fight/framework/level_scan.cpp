// Where the level scan starts from, in order: the level, the tuning, the players.
#include "fight/framework/level_scan.h"

#include "core/checked.h"
#include "core/log.h"
#include "core/text.h"
#include "fight/framework/guide_missions.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/services.h"

namespace tavro {
namespace {

/// The enemies of this many blocks are needed from the start; the others may load later.
constexpr int32_t EarlyBlockCount = 2;
// Also the number of consecutive skill ids that one wingman entry stands for.
constexpr int32_t WingmanLevelCount = 5;

}  // namespace

// Reads the fight configuration and the level's row directly instead of requesting them, so both
// must be loaded, and ConstData set, before this runs.
void LevelScan::CheckLevel() {
    IGameConfigService& rows = *m_Store.GameConfigService;
    const FightConstData& setUp = *m_Store.ConstStateService->ConstData;
    const FightConfig& config = rows.GetFightConfig();
    const LevelInfo& level = rows.RequireInfo<LevelInfo>(setUp.LevelId);
    // The level's row never passes through Visit, so it has to be listed for the replay by hand.
    m_UsedRows.Add(rows.GetInfo(InfoKind::LevelInfo, setUp.LevelId));

    // The order of the scans matters. Apart from bullets, a row is walked once per variant and
    // keeps the bullet state of its first visit. A skill that a Normal enemy reaches here puts its
    // bullets in the normal set, and a later Delayed visit from the tuning changes nothing.
    ScanBackgroundsAndTestBoss(level);
    ScanPlacements(level);
    VisitProp(config.LootCoinPropId, 0, BulletState::Delayed);
    if (setUp.MissionId == FirstGuideMission) {
        ScanBeginnerTuning(config);
    } else {
        ScanTuning(config);
    }

    if (level.LevelSpecialMode == LevelSpecialMode::Pvp) ScanPvp(config);
    if (level.LevelSpecialMode == LevelSpecialMode::PlaneBattle) {
        for (const auto& spawn : config.PlaneBattleEnemySpawnList) {
            VisitEnemy(spawn.EnemyId, spawn.AiTypeId, BulletState::Normal);
        }
    }
    if (level.EnableWingman) ScanWingmen(config);

    // The index in TeamList is the team: 0 fills HeroTeamASet and any other index fills
    // HeroTeamBSet.
    for (int32_t teamIndex = 0; teamIndex < Count(setUp.TeamList); ++teamIndex) {
        for (const auto& player : Require(At(setUp.TeamList, teamIndex, "team"), "a team").Players) {
            ScanPlayer(Require(player, "a player"), teamIndex);
        }
    }
    // Has to come last, once the walk has asked for the rows it found missing. Rows that arrive
    // later may still ask for more from their callbacks.
    m_Store.ResService->CheckAllLoadComplete();
}

void LevelScan::ScanBackgroundsAndTestBoss(const LevelInfo& level) {
    const IConstStateService& settings = *m_Store.ConstStateService;

    VisitBackground(level.BackgroundId);
    // The test background and the one from ConstData add to the level's own instead of replacing
    // it, so one fight can list three. VisitBackground does not filter out 0, hence the checks at
    // these two calls.
    if (settings.TestBackground > 0) VisitBackground(settings.TestBackground);
    if (settings.IsTestFight && settings.TestBossId > 0) {
        VisitEnemy(settings.TestBossId, settings.TestBossAiType, BulletState::Normal);
    }
    if (settings.ConstData->Background != 0) VisitBackground(settings.ConstData->Background);
}

void LevelScan::ScanPlacements(const LevelInfo& level) {
    int32_t blockIndex = 0;
    for (const LevelBlockInfo& block : level.BlockList) {
        // The counter advances after the comparison, so with an EarlyBlockCount of 2, blocks 0 and
        // 1 give Normal and block 2 onwards gives Delayed. Props are Delayed in whichever block
        // they stand.
        const BulletState enemyState = blockIndex++ < EarlyBlockCount ? BulletState::Normal : BulletState::Delayed;
        for (const auto& prop : block.PropList) VisitProp(prop.PropId, prop.InstanceParameter, BulletState::Delayed);
        for (const auto& enemy : block.EnemyList) VisitEnemy(enemy.EnemyId, enemy.AiTypeId, enemyState);
    }
    // A replacement carries no instance parameter, so it is walked as variant 0.
    for (const auto& replacement : level.PropReplaceList) VisitProp(replacement.NewId, 0, BulletState::Delayed);
    for (const auto& prop : level.StartPropList) VisitProp(prop.PropId, prop.InstanceParameter, BulletState::Delayed);
}

// Tuning ids may be left at 0, because VisitSkill, VisitCamera and VisitBullet skip that value.
// Only the level start effect and the common hit effect go to the normal bullet set; the other
// bullets named here are delayed.
void LevelScan::ScanTuning(const FightConfig& config) {
    for (int32_t id :
         {config.BossBerserkSkillId, config.HurtParentSkillId, config.SuperStarSkillId, config.RushSkillId}) {
        VisitSkill(id, BulletState::Delayed);
    }
    for (int32_t id : config.DragonCommonSkill) VisitSkill(id, BulletState::Delayed);
    VisitCamera(config.HeroHitCameraEvent);
    VisitCamera(config.HeroDieCameraEvent);
    VisitBullet(config.MagnetBulletId, BulletState::Delayed);
    VisitBullet(config.SpMagnetBulletId, BulletState::Delayed);
    VisitBullet(config.HeroDieEffectId, BulletState::Delayed);
    VisitBullet(config.HeroDieScreenEffectId, BulletState::Delayed);
    VisitBullet(config.BerserkScreenEffectId, BulletState::Delayed);
    VisitBullet(config.LevelStartEffectId, BulletState::Normal);
    VisitBullet(config.LevelEndEffectId, BulletState::Delayed);
    VisitBullet(config.CommonHitEffectId, BulletState::Normal);
    VisitBullet(config.RushStageSwitchBulletId, BulletState::Delayed);
    VisitBullet(config.RushStageBgBulletId, BulletState::Delayed);
}

// Walks a subset of ScanTuning with the same bullet states. The two lists are separate, so a row
// added to ScanTuning is not walked in the first guide mission unless it is added here too or
// something else leads to it.
void LevelScan::ScanBeginnerTuning(const FightConfig& config) {
    VisitSkill(config.HurtParentSkillId, BulletState::Delayed);
    VisitCamera(config.HeroHitCameraEvent);
    VisitBullet(config.MagnetBulletId, BulletState::Delayed);
    VisitBullet(config.LevelStartEffectId, BulletState::Normal);
    VisitBullet(config.CommonHitEffectId, BulletState::Normal);
}

void LevelScan::ScanPvp(const FightConfig& config) {
    for (int32_t id : config.PvpSpecialSkill) VisitSkill(id, BulletState::Normal);
    for (const PvpPropInfo& prop : config.PvpPropInfoList) VisitSkill(prop.SkillId, BulletState::Normal);
    for (const PvpPropAiRule& rule : config.PvpPropAiRuleList) {
        for (const std::string& group : rule.AiGroupList) ScanPvpAiGroup(config, group);
    }
}

// A group lists AI type ids separated by bars. For "12|x|15" the same Pvp enemy is visited with AI
// types 12 and 15, which count as two variants, while "x" is logged and does not stop the rest.
void LevelScan::ScanPvpAiGroup(const FightConfig& config, const std::string& group) {
    for (const auto& piece : Split(group, '|')) {
        if (const auto aiTypeId = ParseInt(piece)) {
            VisitEnemy(config.PvpPropEnemyId, *aiTypeId, BulletState::Delayed);
        } else {
            DebugService::LogError("'{0}' in the Pvp AI group '{1}' is not an AI type id", piece, group);
        }
    }
}

void LevelScan::ScanWingmen(const FightConfig& config) {
    for (const WingmanConfigInfo& wingman : config.WingmanConfigList) {
        // The levels of a wingman's skill have consecutive ids: a SkillId of 100 leads to skills
        // 100 to 104.
        for (int32_t level = 0; level < WingmanLevelCount; ++level) {
            if (wingman.SkillId + level > 0) VisitSkill(wingman.SkillId + level, BulletState::Normal);
        }
    }
    for (int32_t id : config.WingmanSkillList) VisitSkill(id, BulletState::Normal);
}

void LevelScan::ScanPlayer(const FightPlayer& player, int32_t teamIndex) {
    // Heroes go before the other sources, so a loaded skill that a hero shares with the player's
    // dragon or assist takes the hero's bullet state, unless an earlier scan has already walked
    // it.
    for (const auto& hero : player.HeroList) VisitHero(hero, teamIndex, player.PlayerIndex);

    const FightAssistSkill& assist = Require(player.AssistSkill, "a player's assist skill");
    VisitSkill(assist.AssistSkill1, BulletState::Delayed);
    VisitSkill(assist.AssistSkill2, BulletState::Delayed);

    // A player may come without a dragon, either as null or with a DragonId of 0. The assist skill
    // record and the rule list, by contrast, must be present.
    if (player.Dragon && player.Dragon->DragonId != 0) {
        for (const FightSkill& skill : player.Dragon->SkillList) VisitSkill(skill.SkillId, BulletState::Delayed);
    }
    for (const FightAdditionalRule& rule : Require(player.RuleList, "a player's rule list")) ScanRule(rule);
}

// What the rule values mean depends on the type: the skill rules keep a skill id in RuleValue2,
// while ExtraEnemy keeps the enemy id in RuleValue1 and its AI type in RuleValue2. Other rules
// lead to no rows.
void LevelScan::ScanRule(const FightAdditionalRule& rule) {
    switch (rule.RuleType) {
        case AdditionRuleType::AddSkill:
        case AdditionRuleType::AddSkillByEnemyId: return VisitSkill(rule.RuleValue2, BulletState::Delayed);
        case AdditionRuleType::ExtraEnemy: return VisitEnemy(rule.RuleValue1, rule.RuleValue2, BulletState::Delayed);
        default: return;
    }
}

// The marks and the store's sets must be cleared together. If only the sets were emptied, skills
// still marked as walked would be skipped by the next scan and their bullets would stay missing.
// The list of used rows is kept.
void LevelScan::ClearStateSet() {
    m_Walked.clear();
    m_Requested.clear();
    m_Store.EnemySet.Clear();
    m_Store.HeroTeamASet.clear();
    m_Store.HeroTeamBSet.clear();
    m_Store.BulletSetNormal.Clear();
    m_Store.BulletSetDelayNormal.Clear();
    m_Store.BulletSetMy.Clear();
    m_Store.BulletSetTeam.Clear();
}

}  // namespace tavro
