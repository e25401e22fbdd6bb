#pragma once

#include "core/enum.h"

// clang-format off
namespace tavro {

/// Where a fight's inputs come from.
TAVRO_ENUM(FightMode,
    Client = 0,   ///< This device.
    Multi = 1,    ///< The sync server's frames.
    Replay = 2);  ///< A recorded fight; also the headless check.

/// What a player can do in a tick.
TAVRO_ENUM(OperateType, Move = 0, AssistSkill = 1, DragonSkill = 2);

/// The decision on a fight.
TAVRO_ENUM(SettleResult,
    NoSettle = -1,
    Draw = 0,  ///< Never produced.
    TeamAVictory = 1,
    TeamBVictory = 2);

/// A hero's role in the formation.
TAVRO_ENUM(HeroType, Main = 0, Attacker = 1, Defender = 2, Supporter = 3);

/// A hero whose set-up gives no gender has 0, which is neither.
TAVRO_ENUM(HeroGender, Male = 1, Female = 2);

/// The extra rules a player can bring into a fight, and what their `RuleValue`s mean.
TAVRO_ENUM(AdditionRuleType,
    AddSkill = 1,               ///< Skill 2 at level 3 for the entities that value 1 selects.
    ExtraEnemy = 2,             ///< Enemy 1 with AI type 2 is created at the level start.
    NoSkillBall = 3,
    NoAssistSkill = 4,
    AssistSkillPointRate = 5,   ///< Value 1, in percent, is added.
    AssistSkillMaxPoint = 6,
    AssistSkillReturnRate = 7,  ///< The largest value 1 holds, in percent.
    AssistSkillStartPoint = 8,
    AssistSkillCdRate = 9,
    AssistSkillMakeDamageIncrease = 10,
    AssistSkillTakeDamageDecrease = 11,
    DragonPointRate = 12,       ///< Value 1, in percent, is added.
    DragonStartPoint = 13,
    AddSkillByEnemyId = 14);    ///< Skill 2 at level 3 for the enemies whose id is value 1.

/// The columns of a `FightContribution`.
TAVRO_ENUM(ContributionType,
    Damage = 0,
    Heal = 1,
    TakeDamage = 2,
    TakeHeal = 3,
    ShieldAtk = 4,
    ShieldDef = 5,
    AddArmor = 6,
    Control = 7,
    ControlTime = 8,
    DieTick = 9);  ///< Stored, where the others are summed.

/// The kill counters of the fight statistics.
TAVRO_ENUM(KilledCountType, Normal = 0, Elite = 1, Boss = 2);

/// The look of a floating combat number. The styles ending in S belong to general skills.
TAVRO_ENUM(EmitNumberStyle, Normal = 1, Crit = 2, Parry = 3, Heal = 4, Dot = 5, NormalS = 6, CritS = 7, ParryS = 8);

/// The fixed sounds of a fight.
TAVRO_ENUM(FightSoundDefine,
    None = 0,
    Warning = 1,
    BossInfo = 2,       ///< A boss becomes active.
    Victory = 3,
    Bullet = 5,         ///< A general skill fires without a sound of its own.
    EnemyDie = 6,
    BallDie = 7,
    BallGet = 8,
    BossDie = 9,
    HeroDie = 10,
    AssistEnough = 11,  ///< The assist or dragon gauge is full.
    HeroDieFemale = 13,
    Warning2 = 24);

}  // namespace tavro
// clang-format on
