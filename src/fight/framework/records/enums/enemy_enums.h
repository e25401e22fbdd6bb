#pragma once

#include "core/enum.h"

// clang-format off
namespace tavro {

/// The rank or purpose of an enemy kind.
TAVRO_ENUM(EnemyType, Normal = 0, Elite = 1, Boss = 2, Block = 3, SkillBall = 4, Bait = 5, PvpProp = 6);

/// The states of an enemy's status machine.
TAVRO_ENUM(EnemyStatus,
    Wait = 0,
    Normal = 1,
    StartStage = 2,
    Die = 3,
    BerserkStart = 4,
    BerserkRepeat = 5,
    RestartStage = 6);

/// How a choose group picks one of its candidates.
TAVRO_ENUM(ActionChooseLogic, Random = 0, FirstCondition = 1, RandomCondition = 2);

/// What a candidate of a choose group requires.
TAVRO_ENUM(ActionChooseConditionType,
    None = 0,
    SelfHpLow = 1,
    SelfHpHigh = 2,
    EnemyCount = 3,
    HasBuff = 4,
    SelfXLess = 5,
    SelfXGreat = 6,
    PlayerXLess = 7,
    PlayerXGreat = 8);

/// How an enemy moves during an action part.
TAVRO_ENUM(EnemyMoveType,
    BySpeed = 0,
    ByTarget = 1,
    FollowHero = 2,
    ByBezier = 3,
    TweenSpeed = 4,
    CircularMotion = 5,
    Keep = 6,
    TrackHero = 7,
    ByDeg = 8);

/// What an event fired by an action part does.
TAVRO_ENUM(EnemyEventType,
    BossActive = 0,
    ChangeBoundingCenter = 1,
    ChangeBoundingHalfSize = 2,
    ChangeAnimation = 3,
    PlayTalk = 4,
    ChangeStatePos = 5,
    PlaySound = 6,
    ShowFightTip = 7,
    ShowCustomTime = 8,
    HideCustomTime = 9);

/// What ends a stage of an enemy's AI.
TAVRO_ENUM(StageSwitchType,
    None = 0,
    RepeatCount = 1,
    HpPer = 2,
    Time = 3,
    EnemyDie = 4,
    WeakPointBreak = 5,
    BySkill = 6,
    SubEnemyLeft = 7,
    ByParent = 8,
    PosReach = 9);

/// What an enemy does once its stage's energy is reached.
TAVRO_ENUM(EnergyLogicType, SwitchStage = 0);

/// A sub-enemy's bond with its parent.
TAVRO_ENUM(SubEnemyType,
    Irrelevant = 0,
    SameAttribute = 1,   ///< It shares the parent's attributes.
    DamageWhenDie = 2);  ///< Its death hurts the parent.

}  // namespace tavro
// clang-format on
