#pragma once

#include <string>
#include <vector>

#include "core/record.h"
#include "fight/framework/records/hero_info.h"
#include "math/easing.h"
#include "math/lvector2.h"
#include "math/lvector3.h"

namespace tavro {

/// A kind of wingman.
struct WingmanConfigInfo {
    int32_t Id = 0;
    int32_t SkillId = 0;  ///< At level 1; each of the four further levels takes the next id.
    int32_t AttributeId = 0;
};
TAVRO_RECORD(WingmanConfigInfo, Id, SkillId, AttributeId);

/// A schedule of Pvp props.
struct PvpPropRule {
    std::string Name;
    std::vector<std::string> PropGroupList;  ///< Released in turn; each is `PvpPropInfo` ids separated by "|".
};
TAVRO_RECORD(PvpPropRule, Name, PropGroupList);

/// The ways in which a Pvp prop group of one size can move.
struct PvpPropAiRule {
    std::vector<std::string> AiGroupList;  ///< One is drawn; each is AI type ids separated by "|".
};
TAVRO_RECORD(PvpPropAiRule, AiGroupList);

/// A kind of Pvp prop.
struct PvpPropInfo {
    int32_t Id = 0;
    std::string Name;
    std::string Prefab;
    LFloat AiStrongTime;  ///< Seconds for which automatic play counts its taker as strong.
    int32_t SkillId = 0;
};
TAVRO_RECORD(PvpPropInfo, Id, Name, Prefab, AiStrongTime, SkillId);

/// A difficulty step of a plane battle. The last step whose score is reached applies.
struct PlaneBattleDifficultyInfo {
    int32_t Level = 0;
    int32_t NeedScore = 0;
    LFloat WaveParamIncrease;  ///< Added to the budget at each new wave.
    LFloat EnemySpeedRatio;    ///< 0 or less counts as 1.
};
TAVRO_RECORD(PlaneBattleDifficultyInfo, Level, NeedScore, WaveParamIncrease, EnemySpeedRatio);

/// What it takes to spawn an enemy kind in a plane battle.
struct PlaneBattleEnemyTypeInfo {
    int32_t EnemyId = 0;
    LFloat ParamCost;  ///< From the wave's budget; 0 or less keeps the kind out.
    int32_t MinScore = 0;
    int32_t MaxAlive = 0;  ///< 0 for no limit.
};
TAVRO_RECORD(PlaneBattleEnemyTypeInfo, EnemyId, ParamCost, MinScore, MaxAlive);

/// How likely a plane battle is to spawn an enemy kind with an AI type.
struct PlaneBattleEnemySpawnInfo {
    int32_t EnemyId = 0;
    int32_t AiTypeId = 0;
    int32_t InitialWeight = 0;
    int32_t WeightChangePerLevel = 0;
};
TAVRO_RECORD(PlaneBattleEnemySpawnInfo, EnemyId, AiTypeId, InitialWeight, WeightChangePerLevel);

/// A defence-break value with its ratio. No rule uses it at present.
struct BreakDefInfo {
    LFloat Val;
    LFloat Ratio;
};
TAVRO_RECORD(BreakDefInfo, Val, Ratio);

/// The global tuning of every fight. A range has its low end in x and its high end in y; an id of 0 means none.
/// Unless noted, `LFloat` times are seconds and integer times milliseconds.
struct FightConfig {
    // Map, damage and bullet clearing
    LFloat MapRollSpeed = LFloat(700);
    LFloat MinAtkDefGap;                        ///< Attack minus defence is at least this share of attack.
    LFloat DamageOffsetRate = LFloat::Raw(20);  ///< Damage varies at random by up to this share.
    LVector2 BulletClearX;                      ///< Bullets outside these two ranges are destroyed.
    LVector2 BulletClearY;

    // Skills and effects
    int32_t BossBerserkSkillId = 0;
    int32_t HurtParentSkillId = 0;  ///< With which a dying sub-enemy hurts its parent.
    int32_t BerserkScreenEffectId = 0;
    int32_t CommonHitEffectId = 0;

    // Player and heroes
    LVector2 PlayerStartPosition{720, 500};
    LVector2 PlayerBoundingCenter;
    LVector2 PlayerBoundingHalfSize{50, 50};
    LVector2 HeroBoundingCenter;
    LVector2 HeroBoundingHalfSize{50, 50};
    LFloat HeroSpeed;
    LFloat KeyboardSensitivity;  ///< Factor of `HeroSpeed` when moving by keys.
    LVector2 PlayerPosRangeX;
    LVector2 PlayerPosRangeY;
    LFloat HeroPosXFix;    ///< Extra room in x for each free place at a side of the formation.
    LFloat PlayerPosSkew;  ///< Of the formation from the player, in y.
    LVector2 MinorHeroSkewFront;
    LVector2 MinorHeroSkewSide;
    LVector2 MinorHeroSkewBackSide;
    LFloat MinorHeroShakeRange;
    LVector2 MinorHeroDecideShakeTimeRange;
    LVector2 MinorHeroMoveDelayTimeRange;
    LVector2 ConfuseMoveTimeRange;
    LFloat ConfuseMoveSpeed;  ///< Factor of a confused hero's speed.
    LVector3 OtherPlayerColor;
    int32_t HeroHitCameraEvent = 0;
    LFloat HeroHitCameraCd;
    int32_t HeroDieCameraEvent = 0;
    int32_t HeroDieEffectId = 0;
    int32_t HeroDieScreenEffectId = 0;

    // Dragon
    LVector2 DragonStartPosSkew;
    LFloat DragonLockTargetSpeedX;
    LFloat DragonIgnorePosY;  ///< Targets below this y are not tracked.
    LVector2 DragonRandomRangeY;
    LVector2 DragonRandomSpeedY;
    LVector2 DragonRandomDuration;
    LVector2 DragonRandomGap;
    LFloat DragonRandomRangeX;
    LFloat DragonRandomSpeedX;
    std::vector<int32_t> DragonCommonSkill;
    LFloat DragonTimePoint;  ///< Gauge points gained per second.
    std::vector<SuitReplaceInfo> DragonSuitReplaceInfoList;
    LFloat DragonWingmanEnterStartPosY;
    LFloat DragonWingmanEnterSpeed;
    LFloat DragonWingmanEnterTargetPosY;
    LFloat DragonWingmanExitSpeed;
    LFloat DragonWingmanExitTargetPosY;

    // Wingmen
    std::vector<WingmanConfigInfo> WingmanConfigList;
    LVector2 WingmanPosFront;
    LVector2 WingmanPosBack;
    std::vector<int32_t> WingmanSkillList;  ///< Given to the assist-skill caster.

    // Loot and magnets
    int32_t LootCoinPropId = 0;
    LVector2 LootBornSpeedRange;
    LVector2 LootBornDurationRange;
    int32_t MagnetBulletId = 0;
    int32_t SpMagnetBulletId = 0;  ///< For a player with `IsAutoCoin`.
    int32_t MagnetSpeed = 0;
    int32_t VictoryMagnetSpeed = 0;
    int32_t MagnetAcceleration = 0;
    LVector2 LootAnimPoint1;
    LVector2 LootAnimPoint2;

    // Level start and end
    LFloat LevelStartSpeedRatio;  ///< Of the scroll, during the start wait.
    LFloat LevelStartHeroSpeed;   ///< Of the player flying in, and out at the end.
    LFloat LevelStartWaitTime;
    LFloat LevelStartAnimTime;
    LVector2 LevelStartCameraBoundary;
    LVector2 LevelNormalCameraBoundary;
    LFloat LevelStartHeroScale;
    LFloat LevelStartHeroScaleTime;
    LFloat LevelStartPlayerPos;
    LFloat LevelStartPlayerTargetPos;
    LFloat LevelStartPlayerShakeSpeed;
    LFloat LevelStartPlayerShakePos;
    LFloat LevelStartPlayerShakeSpeedXRange;
    LFloat LevelStartPlayerShakePosXRange;
    LFloat LevelStartPlayerBackSpeed;
    LFloat LevelEndWaitTime;
    LFloat LevelEndWaitTimeBoss;
    LFloat LevelSettleWaitTime;
    int32_t LevelStartEffectId = 0;
    int32_t LevelEndEffectId = 0;

    // Automatic play
    LVector2 EvasionRangeCenter;  ///< Of the box that watches for danger.
    LVector2 EvasionRangeHalfSize;
    LVector2 EvasionSkewFront;  ///< Of the five boxes that probe for a way out.
    LVector2 EvasionSkewMidFront;
    LVector2 EvasionSkewMid;
    LVector2 EvasionSkewMidBack;
    LVector2 EvasionSkewBack;
    LVector2 EvasionHalfSize;
    LVector2 SideRangeX;  ///< Outside these two ranges a move costs `SideRangeScore`.
    LVector2 SideRangeY;
    int32_t SideRangeScore = 0;
    int32_t DangerScore = 0;
    LVector2 AttackSkew;
    LVector2 AttackHalfSize;
    LVector2 AttackSideHalfSize;
    LFloat AutoFightMoveDistance;
    LFloat AutoFightMoveDistanceScoreMatch;
    LVector2 AutoFightKeepFrame;  ///< Range of ticks for which a Pvp move is kept.
    LFloat AutoFightPreferPos;    ///< In y.
    int32_t TestRandomSeed = 0;   ///< Of the controller's own generator.
    int32_t PauseAutoTime = 0;    ///< After a manual input.

    // Super-star, invisible and rush stages
    int32_t SuperStarSkillId = 0;
    LFloat SuperStarScale;
    LFloat InvisibleFadeTime;
    LFloat InvisibleFadeSpeed;
    int32_t RushStageSwitchBulletId = 0;
    int32_t RushStageBgBulletId = 0;
    LVector2 RushStagePlayerPos;
    LFloat RushStagePlayerSpeed;
    LFloat RushStagePlayerAcceleration;
    LFloat RushStageMoveTime;
    LFloat RushSpeedRatio;  ///< Added to the scroll ratio during a rush.
    LFloat RushDuration;
    LFloat RushEaseTime;
    LFloat RushAddPositionY;
    LFloat RushSpeedY;
    LFloatEaseType RushSpeedYEaseType = LFloatEaseType::Linear;
    int32_t RushSkillId = 0;

    // Pvp
    LFloat PvpHpScaleRatio = LFloat(1);
    LVector2 PvpHeroBoundingHalfSize{50, 50};
    LFloat PvpStartWaitTime;
    LVector2 PvpStartPositionA;
    LVector2 PvpStartPositionB;
    LFloat PvpTeamABorder;  ///< The highest y of team A.
    LFloat PvpTeamBBorder;  ///< The lowest y of team B.
    LFloat PvpAiMoveDistance;
    LFloat PvpSameLineDistance;
    LFloat PvpAiSearchPropDistance;
    LFloat PvpAiGiveUpPropHp;  ///< A difference in hits.
    LFloat PvpAiStrongHpRatio;
    LFloat PvpAiWeakHpRatio;
    LFloat PvpAiStrongSameLineProbability;
    LFloat PvpAiNormalSameLineProbability;
    LFloat PvpAiWeakSameLineProbability;
    std::vector<int32_t> PvpSpecialSkill;  ///< Given to the assist-skill caster.
    int32_t PvpPropEnemyId = 0;            ///< The enemy kind that carries a Pvp prop.
    LFloat PvpPropFirstTime;
    LFloat PvpPropGapTime;
    std::vector<PvpPropRule> PvpPropRuleList;      ///< One is drawn for the fight.
    std::vector<PvpPropAiRule> PvpPropAiRuleList;  ///< For groups of one prop, of two, and so on.
    std::vector<PvpPropInfo> PvpPropInfoList;

    // Plane battle
    LFloat PlaneBattleFirstWaveParam;  ///< The first wave's budget; 0 or less spawns nothing.
    LVector2 PlaneBattleSpawnIntervalRange;
    LFloat PlaneBattleSpawnPosY;
    int32_t PlaneBattleMaxAliveEnemy = 0;  ///< 0 for no limit.
    std::vector<PlaneBattleDifficultyInfo> PlaneBattleDifficultyList;
    std::vector<PlaneBattleEnemyTypeInfo> PlaneBattleEnemyTypeList;
    std::vector<PlaneBattleEnemySpawnInfo> PlaneBattleEnemySpawnList;

    // Hit flashes
    LVector3 EnemyFlashColor{LFloat::Raw(675), LFloat::Raw(227), LFloat(0)};
    int32_t EnemyFlashDuration = 100;
    int32_t EnemyFlashCdTime = 200;
    int32_t EnemyFlashShakeCount = 2;
    int32_t EnemyFlashShakeDuration = 300;
    int32_t EnemyFlashShakeRange = 10;
    LVector3 HeroFlashColor{LFloat::Raw(965), LFloat::Raw(325), LFloat(0)};
    int32_t HeroFlashDuration = 600;
    int32_t HeroFlashCdTime = 700;
    int32_t HeroFlashShakeCount = 3;
    int32_t HeroFlashShakeDuration = 400;
    int32_t HeroFlashShakeRange = 20;

    // Assist-skill points gained
    LFloat AssistSkillTimePoint;  ///< Per second.
    LFloat AssistSkillTakeDamagePoint;
    LFloat AssistSkillDiePoint;

    // Switches, and the editor's name lists
    bool TraceLog = false;  ///< Hash and dump the state at every tick.
    bool LogEnemyActionTick = false;
    bool ShowShadowDancer = false;
    std::vector<std::string> LevelSortNameList;
    std::vector<std::string> EnemySortNameList;
    std::vector<std::string> SpecialBallList;
    std::vector<std::string> SkillFlagList;
};
TAVRO_RECORD(FightConfig, MapRollSpeed, MinAtkDefGap, DamageOffsetRate, BulletClearX, BulletClearY, BossBerserkSkillId,
             HurtParentSkillId, BerserkScreenEffectId, CommonHitEffectId, PlayerStartPosition, PlayerBoundingCenter,
             PlayerBoundingHalfSize, HeroBoundingCenter, HeroBoundingHalfSize, HeroSpeed, KeyboardSensitivity,
             PlayerPosRangeX, PlayerPosRangeY, HeroPosXFix, PlayerPosSkew, MinorHeroSkewFront, MinorHeroSkewSide,
             MinorHeroSkewBackSide, MinorHeroShakeRange, MinorHeroDecideShakeTimeRange, MinorHeroMoveDelayTimeRange,
             ConfuseMoveTimeRange, ConfuseMoveSpeed, OtherPlayerColor, HeroHitCameraEvent, HeroHitCameraCd,
             HeroDieCameraEvent, HeroDieEffectId, HeroDieScreenEffectId, DragonStartPosSkew, DragonLockTargetSpeedX,
             DragonIgnorePosY, DragonRandomRangeY, DragonRandomSpeedY, DragonRandomDuration, DragonRandomGap,
             DragonRandomRangeX, DragonRandomSpeedX, DragonCommonSkill, DragonTimePoint, DragonSuitReplaceInfoList,
             DragonWingmanEnterStartPosY, DragonWingmanEnterSpeed, DragonWingmanEnterTargetPosY, DragonWingmanExitSpeed,
             DragonWingmanExitTargetPosY, WingmanConfigList, WingmanPosFront, WingmanPosBack, WingmanSkillList,
             LootCoinPropId, LootBornSpeedRange, LootBornDurationRange, MagnetBulletId, SpMagnetBulletId, MagnetSpeed,
             VictoryMagnetSpeed, MagnetAcceleration, LootAnimPoint1, LootAnimPoint2, LevelStartSpeedRatio,
             LevelStartHeroSpeed, LevelStartWaitTime, LevelStartAnimTime, LevelStartCameraBoundary,
             LevelNormalCameraBoundary, LevelStartHeroScale, LevelStartHeroScaleTime, LevelStartPlayerPos,
             LevelStartPlayerTargetPos, LevelStartPlayerShakeSpeed, LevelStartPlayerShakePos,
             LevelStartPlayerShakeSpeedXRange, LevelStartPlayerShakePosXRange, LevelStartPlayerBackSpeed,
             LevelEndWaitTime, LevelEndWaitTimeBoss, LevelSettleWaitTime, LevelStartEffectId, LevelEndEffectId,
             EvasionRangeCenter, EvasionRangeHalfSize, EvasionSkewFront, EvasionSkewMidFront, EvasionSkewMid,
             EvasionSkewMidBack, EvasionSkewBack, EvasionHalfSize, SideRangeX, SideRangeY, SideRangeScore, DangerScore,
             AttackSkew, AttackHalfSize, AttackSideHalfSize, AutoFightMoveDistance, AutoFightMoveDistanceScoreMatch,
             AutoFightKeepFrame, AutoFightPreferPos, TestRandomSeed, PauseAutoTime, SuperStarSkillId, SuperStarScale,
             InvisibleFadeTime, InvisibleFadeSpeed, RushStageSwitchBulletId, RushStageBgBulletId, RushStagePlayerPos,
             RushStagePlayerSpeed, RushStagePlayerAcceleration, RushStageMoveTime, RushSpeedRatio, RushDuration,
             RushEaseTime, RushAddPositionY, RushSpeedY, RushSpeedYEaseType, RushSkillId, PvpHpScaleRatio,
             PvpHeroBoundingHalfSize, PvpStartWaitTime, PvpStartPositionA, PvpStartPositionB, PvpTeamABorder,
             PvpTeamBBorder, PvpAiMoveDistance, PvpSameLineDistance, PvpAiSearchPropDistance, PvpAiGiveUpPropHp,
             PvpAiStrongHpRatio, PvpAiWeakHpRatio, PvpAiStrongSameLineProbability, PvpAiNormalSameLineProbability,
             PvpAiWeakSameLineProbability, PvpSpecialSkill, PvpPropEnemyId, PvpPropFirstTime, PvpPropGapTime,
             PvpPropRuleList, PvpPropAiRuleList, PvpPropInfoList, PlaneBattleFirstWaveParam,
             PlaneBattleSpawnIntervalRange, PlaneBattleSpawnPosY, PlaneBattleMaxAliveEnemy, PlaneBattleDifficultyList,
             PlaneBattleEnemyTypeList, PlaneBattleEnemySpawnList, EnemyFlashColor, EnemyFlashDuration, EnemyFlashCdTime,
             EnemyFlashShakeCount, EnemyFlashShakeDuration, EnemyFlashShakeRange, HeroFlashColor, HeroFlashDuration,
             HeroFlashCdTime, HeroFlashShakeCount, HeroFlashShakeDuration, HeroFlashShakeRange, AssistSkillTimePoint,
             AssistSkillTakeDamagePoint, AssistSkillDiePoint, TraceLog, LogEnemyActionTick, ShowShadowDancer,
             LevelSortNameList, EnemySortNameList, SpecialBallList, SkillFlagList);

}  // namespace tavro
