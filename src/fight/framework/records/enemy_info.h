#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enemy_action_info.h"
#include "fight/framework/records/enums/enemy_enums.h"
#include "math/lvector2.h"

namespace tavro {

/// What happens when an enemy has gathered its stage's energy.
struct EnergyLogicInfo {
    EnergyLogicType Type = EnergyLogicType::SwitchStage;
    LFloat Value;
};
TAVRO_RECORD(EnergyLogicInfo, Type, Value);

/// One stage of an AI type: the actions to run, and what ends it. An action id of 0 means none.
struct AiStageInfo {
    std::string StageName;
    StageSwitchType SwitchType = StageSwitchType::None;
    LFloat SwitchParameter;      ///< A count, a share of hit points, seconds or a coordinate.
    std::string SkinName;        ///< Empty keeps the skin.
    int32_t SwitchSelector = 0;  ///< For `EnemyDie`, the enemy id.
    int32_t StartActionId = 0;
    int32_t DieActionId = 0;
    bool NoBerserk = false;
    bool BerserkCanEndStage = false;
    int32_t BerserkAnimDelay = 0;
    int32_t BerserkStartActionId = 0;
    int32_t BerserkRepeatActionId = 0;
    int32_t RestartActionId = 0;
    int32_t DieEffectId = 0;
    int32_t DieSoundId = 0;  ///< 0 plays the default.
    LFloat Energy;           ///< At which `EnergyLogicInfoList` applies; 0 or less for never.
    std::vector<EnergyLogicInfo> EnergyLogicInfoList;
    std::vector<int32_t> ActionList;       ///< Run in turn.
    std::vector<int32_t> CommonSkillList;  ///< Skills the enemy has during the stage.
};
TAVRO_RECORD(AiStageInfo, StageName, SwitchType, SwitchParameter, SkinName, SwitchSelector, StartActionId, DieActionId,
             NoBerserk, BerserkCanEndStage, BerserkAnimDelay, BerserkStartActionId, BerserkRepeatActionId,
             RestartActionId, DieEffectId, DieSoundId, Energy, EnergyLogicInfoList, ActionList, CommonSkillList);

/// An enemy that is spawned together with its parent.
struct SubEnemyInfo {
    int32_t EnemyId = 0;
    int32_t AiTypeId = 0;
    SubEnemyType Type = SubEnemyType::Irrelevant;
    LVector2 SkewPos;  ///< From the parent's position.
    bool Follow = true;
    std::string BindBone;  ///< The bone of the parent's view that its own view sticks to.
};
TAVRO_RECORD(SubEnemyInfo, EnemyId, AiTypeId, Type, SkewPos, Follow, BindBone);

/// One of the staged behaviours that an enemy kind can be placed with.
struct AiTypeInfo {
    int32_t AiTypeId = 0;
    std::string AiTypeName;
    bool OverrideBornPosition = false;
    LFloat BornPosition;
    LFloat StartDeg;
    bool RandomStartDeg = false;  ///< The heading is drawn between `StartDeg` and `StartDegRange`.
    LFloat StartDegRange;
    bool AiStageLoop = false;
    bool SetSortingOrder = false;
    int32_t SortingOrder = 0;
    int32_t BerserkTime = -1;  ///< Until it turns berserk; -1 for never.
    bool DieWhenBlockPass = false;
    bool NoLoot = false;
    int32_t CustomLootPropId = 0;  ///< Unless 0, dropped in place of coins.
    bool CustomEscape = false;
    LFloat CustomEscapePos;
    int32_t ScoreMatchScore = 0;
    bool HpIsSegment = false;
    int32_t MaxHpSegment = 0;
    std::vector<AiStageInfo> AiStageList;
    std::vector<SubEnemyInfo> SubEnemyList;
};
TAVRO_RECORD(AiTypeInfo, AiTypeId, AiTypeName, OverrideBornPosition, BornPosition, StartDeg, RandomStartDeg,
             StartDegRange, AiStageLoop, SetSortingOrder, SortingOrder, BerserkTime, DieWhenBlockPass, NoLoot,
             CustomLootPropId, CustomEscape, CustomEscapePos, ScoreMatchScore, HpIsSegment, MaxHpSegment, AiStageList,
             SubEnemyList);

/// A hit box beside the enemy's main one.
struct ExtraBoundingBox {
    LVector2 BoundingCenter;
    LVector2 BoundingHalfSize;
};
TAVRO_RECORD(ExtraBoundingBox, BoundingCenter, BoundingHalfSize);

/// A kind of enemy. Its lists are searched by id, and the first match counts.
struct EnemyInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::EnemyInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return EnemyId; }

    int32_t EnemyId = 0;
    std::string EnemyName;
    std::string SortName;        ///< Groups enemies in the editor.
    int32_t AttributeId = 1001;  ///< Of its `EnemyAttributeData`.
    tavro::EnemyType EnemyType = tavro::EnemyType::Normal;
    LVector2 BoundingCenter;
    LVector2 BoundingHalfSize;
    LVector2 ReleaseBulletSkew;
    std::optional<std::string> PrefabName;  ///< Enters the state hash, where absent and empty differ.
    LFloat BornPosition;
    bool HpIsCount = false;        ///< Every hit takes at most one hit point.
    bool IgnoreDeadCount = false;  ///< Left out when the level counts its enemies.
    int32_t PlaneBattleScore = 0;
    bool IsDamageShake = true;
    bool NoEmitNumber = false;
    bool NoLootAnim = false;
    std::string RotateTransform;  ///< The child of the view that turns with the heading.
    bool UseAnimator = false;
    bool AlwaysUpdateSkill = false;
    std::vector<ExtraBoundingBox> ExtraBoundingBoxList;
    std::vector<ActionInfo> ActionInfoList;
    std::vector<ActionChooseInfo> ActionChooseInfoList;
    std::vector<EnemyEventInfo> EnemyEventInfoList;
    std::vector<AiTypeInfo> AiTypeList;
};
TAVRO_RECORD(EnemyInfo, EnemyId, EnemyName, SortName, AttributeId, EnemyType, BoundingCenter, BoundingHalfSize,
             ReleaseBulletSkew, PrefabName, BornPosition, HpIsCount, IgnoreDeadCount, PlaneBattleScore, IsDamageShake,
             NoEmitNumber, NoLootAnim, RotateTransform, UseAnimator, AlwaysUpdateSkill, ExtraBoundingBoxList,
             ActionInfoList, ActionChooseInfoList, EnemyEventInfoList, AiTypeList);

}  // namespace tavro
