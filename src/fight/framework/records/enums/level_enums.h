#pragma once

#include "core/enum.h"

// clang-format off
namespace tavro {

/// The rule set a level is played by.
TAVRO_ENUM(LevelSpecialMode,
    None = 0,
    Pvp = 1,           ///< Two teams against each other.
    ScoreMatch = 2,    ///< The higher score wins when the time is up.
    PlaneBattle = 3);  ///< Endless waves that grow with the score.

/// A further way to lose a level.
TAVRO_ENUM(LevelExtraDefeatType, None = 0, NotAiPlayerAllDie = 1);

/// The rule that completes a level block, and what its `PassParameter` means.
TAVRO_ENUM(BlockPassType,
    None = 0,            ///< Passes at once.
    KillNormal = 1,      ///< That many normal enemies of the block are killed.
    KillElite = 2,
    KillBoss = 3,
    EnemyLiveCount = 4,  ///< At most that many enemies stay alive.
    Duration = 5,        ///< The block has run that many seconds.
    Never = 6);

/// What a step of a camera script does.
TAVRO_ENUM(CameraEventType, Scale = 0, Shake = 1, MoveTo = 2, SetBoundary = 3);

/// How a prop is picked up.
TAVRO_ENUM(PropGetType,
    Bounding = 0,  ///< By touching it.
    Pos = 1,       ///< When it has scrolled down to `GetPosY`.
    OnStart = 2);  ///< By player 0, as soon as it starts.

/// What picking a prop up does.
TAVRO_ENUM(PropType,
    Coin = 0,
    SpeedChange = 1,
    SpeedStop = 2,
    CameraEvent = 3,
    SkillBall = 4,
    None = 5,
    SettleVictory = 6,
    AllowOp = 7,
    Warning = 8,
    HeroAssist = 9,
    Guide = 10,
    Magnet = 11,
    FightVictory = 12,
    SpecialBall = 13,
    PlaySound = 14,
    AssistSkillChargePoint = 15,
    Video = 16,
    ClearBossInfo = 17,
    SetBulletClearRange = 18,
    SetPlayerPosRange = 19,
    ShowPlayerFightTalk = 20,
    ShowDialog = 21,
    HeroPlayAnim = 22,
    ForcePlayerMove = 23,
    ShowSpineAnim = 24,
    Warning2 = 25,
    FightTip = 26,
    LevelDefeatTimeControl = 27,
    SettleDefeat = 28,
    LockPvpPropId = 29,
    InvisibleBall = 30,
    SuperStarBall = 31,
    RushStage = 32,
    RushBall = 33,
    LootProp = 34,
    HideHeroByInfoId = 35,
    PlayLootAnim = 36,
    ActiveBackgroundChild = 37,
    ActiveHero = 38,
    SetDragonPos = 39,
    Wingman = 40,
    ChangeEnemyAttrRatio = 41,
    ActiveDragon = 42);

}  // namespace tavro
// clang-format on
