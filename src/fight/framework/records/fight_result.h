#pragma once

#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "core/record.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/records/fight_const_data.h"
#include "math/lfloat.h"

namespace tavro {

/// A hero at the end of a fight.
struct FightHeroResult {
    int32_t HeroId = 0;
    int32_t LeftHp = 0;  ///< In ten-thousandths of its maximum; 0 only when it is dead.
    int32_t Atk = 0;
    int32_t Def = 0;
    int32_t MaxHp = 0;
};
TAVRO_RECORD(FightHeroResult, HeroId, LeftHp, Atk, Def, MaxHp);

/// A player at the end of a fight.
struct FightPlayerResult {
    int32_t Uin = 0;
    std::vector<FightHeroResult> HeroResult;  ///< The living, then the dead in the order they died.
};
TAVRO_RECORD(FightPlayerResult, Uin, HeroResult);

/// A team at the end of a fight.
struct FightTeamResult {
    std::vector<FightPlayerResult> PlayerResult;
};
TAVRO_RECORD(FightTeamResult, PlayerResult);

/// How a fight ended.
struct FightResult {
    int32_t VictoryTeam = 0;  ///< 1 when team A won, 2 when it lost.
    int32_t TickCount = 0;    ///< The tick in which the fight was settled.
    int32_t VictoryTick = 0;  ///< The tick in which the level was won, or 0.
    int32_t Distance = 0;     ///< Map units scrolled.
    int32_t Coin = 0;
    std::vector<FightLootProp> LootList;
    std::vector<FightTeamResult> TeamResult;  ///< Team A and, in a Pvp level, team B.
    LFloat BossDamage;
    LFloat TotalDamage;     ///< Dealt by team A.
    int32_t KillRatio = 0;  ///< Percent of the level's enemies.
};
TAVRO_RECORD(FightResult, VictoryTeam, TickCount, VictoryTick, Distance, Coin, LootList, TeamResult, BossDamage,
             TotalDamage, KillRatio);

/// The statistics of one fighter: who it is, then a column for each `ContributionType`.
struct FightContribution {
    std::string Name;
    EntityTeam Team = EntityTeam::None;
    int32_t PlayerIndex = 0;
    tavro::EntityType EntityType = tavro::EntityType::UnDefined;
    int32_t InfoId = 0;
    int32_t SuitId = 0;
    int32_t HeroIndex = 0;

    LFloat Damage;
    LFloat Heal;
    LFloat TakeDamage;
    LFloat TakeHeal;
    LFloat ShieldAtk;
    LFloat ShieldDef;
    LFloat AddArmor;
    LFloat Control;
    LFloat ControlTime;
    int32_t DieTick = 0;
};
TAVRO_RECORD(FightContribution, Name, Team, PlayerIndex, EntityType, InfoId, SuitId, HeroIndex, Damage, Heal,
             TakeDamage, TakeHeal, ShieldAtk, ShieldDef, AddArmor, Control, ControlTime, DieTick);

/// The statistics of one skill of one fighter.
struct SkillContribution {
    int32_t SkillLv = 0;
    int32_t TriggerCount = 0;
    LFloat Damage;
};
TAVRO_RECORD(SkillContribution, SkillLv, TriggerCount, Damage);

/// The hits between one hero and each kind of enemy.
struct HeroHit {
    int32_t InfoId = 0;
    OrderedMap<int32_t, int32_t> EnemyHit;  ///< Counts by enemy id.
};
TAVRO_RECORD(HeroHit, InfoId, EnemyHit);

}  // namespace tavro
