/*
 * Collects the counters and fighter records of a fight and condenses players and heroes into
 * results for the settlement. Counts are fed through `FindOrAdd`, which files an id at its first
 * use, and read through const lookups that leave the maps as they are. A fighter's record takes
 * its identity from the first contribution, and later ones only change its columns.
 * `SetTeamStatus` instead reads the world as it stands, through the hero and level systems, so its
 * result depends on when it is called.
 */
#include "fight/systems/data_system.h"

#include <algorithm>

#include "core/checked.h"
#include "core/error.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

[[noreturn]] void ThrowUnknownType(int type) {
    throw OutOfRangeError("the argument \"type\" is out of range: {0}", type);
}

// Guards the array of kill counters: its callers subscript with the result and check nothing
// themselves, so a type outside Normal to Boss has to throw here.
size_t CounterIndex(KilledCountType type) {
    if (type < KilledCountType::Normal || type > KilledCountType::Boss) ThrowUnknownType(ToInt(type));
    return static_cast<size_t>(type);
}

void AddToColumn(FightContribution& record, ContributionType type, LFloat num) {
    switch (type) {
        case ContributionType::Damage: record.Damage += num; break;
        case ContributionType::Heal: record.Heal += num; break;
        case ContributionType::TakeDamage: record.TakeDamage += num; break;
        case ContributionType::TakeHeal: record.TakeHeal += num; break;
        case ContributionType::ShieldAtk: record.ShieldAtk += num; break;
        case ContributionType::ShieldDef: record.ShieldDef += num; break;
        case ContributionType::AddArmor: record.AddArmor += num; break;
        case ContributionType::Control: record.Control += num; break;
        case ContributionType::ControlTime: record.ControlTime += num; break;
        // The one column that is overwritten and not summed: it holds a moment, so a later call
        // replaces the earlier one.
        case ContributionType::DieTick: record.DieTick = num.ToInt(); break;
        default: ThrowUnknownType(ToInt(type));
    }
}

}  // namespace

void DataSystem::AddKilledCount(KilledCountType type) { ++m_KilledCounts[CounterIndex(type)]; }
int DataSystem::GetKilledCount(KilledCountType type) const { return m_KilledCounts[CounterIndex(type)]; }

void DataSystem::AddEnemyCreate(int enemyId) { ++m_EnemyCreateCount.FindOrAdd(enemyId); }
int DataSystem::GetEnemyCreateCount(int enemyId) const { return m_EnemyCreateCount.ValueOr(enemyId, 0); }

void DataSystem::AddEnemyKill(int enemyId) { ++m_EnemyKillCount.FindOrAdd(enemyId); }
int DataSystem::GetEnemyKillCount(int enemyId) const { return m_EnemyKillCount.ValueOr(enemyId, 0); }

int DataSystem::GetKillRatio() const {
    if (m_LevelEnemyCreateCount == 0) return 100;
    // Divides as `LFloat`, since integer division would give 0 until every enemy was dead. With 1
    // kill out of 4 this is 0.25 * 100, so 25.
    return (LFloat(m_LevelEnemyKillCount) / m_LevelEnemyCreateCount * 100).ToInt();
}

void DataSystem::AddLootCount(int id, int num) { m_LootProp.FindOrAdd(id) += num; }

void DataSystem::AddPropCreate(int propId) { ++m_PropCreateCount.FindOrAdd(propId); }
int DataSystem::GetPropCreateCount(int propId) const { return m_PropCreateCount.ValueOr(propId, 0); }

void DataSystem::AddPropGet(int propId) { ++m_PropGetCount.FindOrAdd(propId); }
int DataSystem::GetPropGetCount(int propId) const { return m_PropGetCount.ValueOr(propId, 0); }

void DataSystem::AddScoreMatch(int playerId, int score) { m_ScoreMatchData.FindOrAdd(playerId) += score; }
int DataSystem::GetScoreMatch(int playerId) const { return m_ScoreMatchData.ValueOr(playerId, 0); }

void DataSystem::SetCamelCombo(int val) { MaxCamelCombo = std::max(MaxCamelCombo, val); }

void DataSystem::AddFightContribution(const BaseEntity& fighter, ContributionType type, LFloat num, int suitId,
                                      int heroIndex) {
    // Looked up before adding, because only a new record may take its identity from the arguments.
    // On later calls `suitId` and `heroIndex` are ignored, even if they differ.
    FightContribution* record = m_FightContribution.Find(fighter.StatisticId);
    if (!record) {
        record = &m_FightContribution.FindOrAdd(fighter.StatisticId);
        record->Name = fighter.Name();
        record->Team = fighter.EntityTeam;
        record->PlayerIndex = fighter.PlayerId;
        record->EntityType = fighter.EntityType;
        record->InfoId = fighter.InfoId();
        record->SuitId = suitId;
        record->HeroIndex = heroIndex;
    }
    AddToColumn(*record, type, num);
}

void DataSystem::AddSkillTriggerCount(int statisticId, int skillId, int skillLv) {
    SkillContribution& record = m_SkillTriggerCount.FindOrAdd(statisticId).FindOrAdd(skillId);
    // A count of 0 marks a record that was just added, so this must come before the increment. A
    // skill triggered at level 2 and then at level 3 ends with a count of 2 and level 2.
    if (record.TriggerCount == 0) record.SkillLv = skillLv;
    ++record.TriggerCount;
}

void DataSystem::AddHeroHit(int statisticId, int heroId, int enemyId) {
    HeroHit& record = m_HeroHitCount.FindOrAdd(statisticId);
    // An empty hit map marks a new record. The test has to precede the next line, which puts the
    // first enemy into the map.
    if (record.EnemyHit.empty()) record.InfoId = heroId;
    ++record.EnemyHit.FindOrAdd(enemyId);
}

void DataSystem::SetTeamStatus() {
    // Results are appended, team A before team B, so a second call would add further entries and
    // not replace the first ones.
    m_TeamResult.push_back(GetTeamResult(EntityTeam::A));
    if (World->LevelSystem->IsPvp()) m_TeamResult.push_back(GetTeamResult(EntityTeam::B));
}

FightTeamResult DataSystem::GetTeamResult(EntityTeam team) const {
    FightTeamResult teamResult;
    for (const GamePlayer* player : World->HeroSystem->GetPlayersByTeam(team)) {
        FightPlayerResult& result = teamResult.PlayerResult.emplace_back();
        result.Uin = player->Uin;
        // Heroes still on the field are listed first, then the dead ones, which are kept in a list
        // of their own on the player.
        for (const HeroEntity* hero : World->HeroSystem->GetHeroes(player->PlayerId)) {
            result.HeroResult.push_back(GetHeroResult(*hero, /*isDead=*/false));
        }
        for (const HeroEntity* hero : player->DeadHeroList) {
            result.HeroResult.push_back(GetHeroResult(*hero, /*isDead=*/true));
        }
    }
    return teamResult;
}

FightHeroResult DataSystem::GetHeroResult(const HeroEntity& heroEntity, bool isDead) {
    const CAttribute& attribute = heroEntity.Attribute;
    // Health is given in ten-thousandths: a share of 0.5 becomes 5000. The floor of 1 keeps a
    // living hero with a tiny remainder from reading as dead, since 0 is what the dead get below.
    const int leftHp = std::max((attribute.GetHpPercent() * 10'000).ToInt(), 1);
    return {.HeroId = heroEntity.Info->HeroId,
            .LeftHp = isDead ? 0 : leftHp,
            .Atk = attribute.Atk.ToInt(),
            .Def = attribute.Def.ToInt(),
            .MaxHp = attribute.MaxHp.ToInt()};
}

void DataSystem::ListState(StateFields& fields) const {
    // The three labels stand for the slots of one array, `m_KilledCounts`. The other statistics
    // are not listed.
    fields.Add("m_KilledNormalCount", GetKilledCount(KilledCountType::Normal));
    fields.Add("m_KilledEliteCount", GetKilledCount(KilledCountType::Elite));
    fields.Add("m_KilledBossCount", GetKilledCount(KilledCountType::Boss));
}

int32_t DataSystem::GetHash(int32_t& idx) const { return HashState(*this, idx); }

void DataSystem::DumpStr(std::string& text, std::string_view prefix) const { DumpState(*this, text, prefix); }

}  // namespace tavro
