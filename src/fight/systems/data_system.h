#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "core/ordered_map.h"
#include "fight/framework/base_system.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/fight_result.h"

namespace tavro {

class BaseEntity;
class HeroEntity;
class StateFields;

/// The statistics of a fight, fed as things happen and read by the settlement and the outer game.
///
/// Fighters are filed under their `StatisticId`, which a hero keeps when it is revived. Maps are in order of first use,
/// and an id that was never counted reads as 0.
class DataSystem final : public BaseSystem {
public:
    using Counts = OrderedMap<int, int>;
    /// By statistic id. Those are entity ids, which the fight gives out itself, so a hash table finds them.
    template <class Value>
    using ByFighter = OrderedMap<int, Value, std::unordered_map<int, size_t>>;

    std::string_view ClassName() const override { return "DataSystem"; }
    int32_t GetHash(int32_t& idx) const override;
    void DumpStr(std::string& text, std::string_view prefix) const override;
    void ListState(StateFields& fields) const;

    // Enemies

    void AddKilledCount(KilledCountType type);
    int GetKilledCount(KilledCountType type) const;
    void AddEnemyCreate(int enemyId);
    int GetEnemyCreateCount(int enemyId) const;
    void AddEnemyKill(int enemyId);
    int GetEnemyKillCount(int enemyId) const;
    void AddLevelEnemyCreate() { ++m_LevelEnemyCreateCount; }
    int GetLevelEnemyCreateCount() const { return m_LevelEnemyCreateCount; }
    void AddLevelEnemyKill() { ++m_LevelEnemyKillCount; }
    int GetLevelEnemyKillCount() const { return m_LevelEnemyKillCount; }
    /// The whole percent of the level's own enemies that were killed; 100 when there were none.
    int GetKillRatio() const;

    // Props and points

    void AddCoinCount(int num) { m_CoinCount += num; }
    int GetCoinCount() const { return m_CoinCount; }
    void AddLootCount(int id, int num);
    const Counts& GetAllLootCount() const { return m_LootProp; }
    void AddPropCreate(int propId);
    int GetPropCreateCount(int propId) const;
    const Counts& GetAllPropCreateCount() const { return m_PropCreateCount; }
    void AddPropGet(int propId);
    int GetPropGetCount(int propId) const;
    const Counts& GetAllPropGetCount() const { return m_PropGetCount; }
    void AddScoreMatch(int playerId, int score);
    int GetScoreMatch(int playerId) const;
    /// Keeps the highest value.
    void SetCamelCombo(int val);

    // Fighters

    /// Adds to a column of the fighter's record. The first call for a fighter fixes who the record says it is.
    void AddFightContribution(const BaseEntity& fighter, ContributionType type, LFloat num, int suitId = 0,
                              int heroIndex = 0);
    const ByFighter<FightContribution>& GetFightContribution() const { return m_FightContribution; }
    /// The record keeps the level of the first trigger.
    void AddSkillTriggerCount(int statisticId, int skillId, int skillLv);
    const ByFighter<OrderedMap<int, SkillContribution>>& GetSkillTriggerCount() const { return m_SkillTriggerCount; }
    /// Damage is not kept by skill: `SkillContribution::Damage` stays 0.
    void AddSkillDamage(int /*statisticId*/, int /*skillId*/, LFloat /*damage*/) {}
    void AddHeroHit(int statisticId, int heroId, int enemyId);
    const ByFighter<HeroHit>& GetAllHeroHitCount() const { return m_HeroHitCount; }

    // Settlement

    /// Records how team A stands and, in a Pvp level, team B.
    void SetTeamStatus();
    const std::vector<FightTeamResult>& GetTeamStatus() const { return m_TeamResult; }
    static FightHeroResult GetHeroResult(const HeroEntity& heroEntity, bool isDead);

    std::vector<FightLootProp> LootList;  ///< Goes into the result; the fight itself adds nothing to it.
    int MaxCamelCombo = 0;

private:
    FightTeamResult GetTeamResult(EntityTeam team) const;

    std::array<int, 3> m_KilledCounts{};  ///< By `KilledCountType`.
    int m_LevelEnemyCreateCount = 0;
    int m_LevelEnemyKillCount = 0;
    Counts m_EnemyCreateCount;
    Counts m_EnemyKillCount;

    int m_CoinCount = 0;
    Counts m_LootProp;
    Counts m_PropCreateCount;
    Counts m_PropGetCount;
    Counts m_ScoreMatchData;  ///< By player id.

    ByFighter<FightContribution> m_FightContribution;
    ByFighter<OrderedMap<int, SkillContribution>> m_SkillTriggerCount;  ///< Then by skill id.
    ByFighter<HeroHit> m_HeroHitCount;
    std::vector<FightTeamResult> m_TeamResult;
};

}  // namespace tavro
