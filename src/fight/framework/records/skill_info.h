#pragma once

#include <string>
#include <vector>

#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enums/combat_enums.h"
#include "fight/framework/records/enums/skill_enums.h"
#include "math/lfloat.h"

namespace tavro {

/// One condition of a cast. What the value and the selectors mean depends on its type.
struct SkillCastCondition {
    SkillCastConditionType Type = SkillCastConditionType::None;
    LFloat Value;
    int32_t Selector = 0;
    int32_t Selector2 = 0;
};
TAVRO_RECORD(SkillCastCondition, Type, Value, Selector, Selector2);

/// One part of a skill: when it starts, whom it picks and what it does to them. Times are milliseconds.
struct SkillPartInfo {
    /// The values at a skill level. Levels below 1 count as 1.
    LFloat GetResultValue(int32_t lv) const { return ResultValue + LvAddResultValue * LevelsGained(lv); }
    LFloat GetResultValue2(int32_t lv) const { return ResultValue2 + LvAddResultValue2 * LevelsGained(lv); }
    LFloat GetResultValue3(int32_t lv) const { return ResultValue3 + LvAddResultValue3 * LevelsGained(lv); }
    LFloat GetResultValue4(int32_t lv) const { return ResultValue4 + LvAddResultValue4 * LevelsGained(lv); }
    LFloat GetResultValue5(int32_t lv) const { return ResultValue5 + LvAddResultValue5 * LevelsGained(lv); }
    int32_t GetResultDuration(int32_t lv) const { return ResultDuration + LvAddResultDuration * LevelsGained(lv); }

    int32_t SkillPartId = 0;

    // Trigger and cooldown
    SkillTriggerType TriggerType = SkillTriggerType::Auto;
    LFloat TriggerParam;          ///< Threshold of the polled triggers.
    int32_t TriggerSelector = 0;  ///< On an assist skill's main part, also its cost.
    int32_t TriggerSelector2 = 0;
    int32_t TriggerSelector3 = 0;
    int32_t CdTime = 0;         ///< -1 locks the part; with `CustomInitCd`, only after its first start.
    bool CustomInitCd = false;  ///< The first cooldown is `InitCdTime`.
    int32_t InitCdTime = 0;
    tavro::CustomCdType CustomCdType = tavro::CustomCdType::SkillType;

    // Targets
    SkillPickerType PickerType = SkillPickerType::Self;
    LFloat PickerParam;  ///< How many, for the pickers that count.
    int32_t PickerSelector = 0;
    int32_t PickerSelector2 = 0;
    bool PickerExcludeSelf = false;
    bool NoRepeatTargetInOnceTrigger = false;

    // Result
    SkillResultType ResultType = SkillResultType::Damage;
    tavro::BuffType BuffType = tavro::BuffType::ChangeAttr;
    bool BuffIdBySource = false;  ///< Each giver gets a buff of its own on the holder.
    bool NotDebuff = false;
    bool CannotPurge = false;
    bool IgnoreTrigger = false;  ///< Its damage raises no skill events.
    bool HideEmitNumber = false;
    std::string BuffIcon;      ///< Shown on the holder while the buff lasts.
    std::string BuffEmitIcon;  ///< Floats up from the holder when the buff starts.
    int32_t StackCount = 1;    ///< Most stacks; 0 for no limit, -1 for no stacking.
    bool NotRefreshDurationWhenStack = false;
    DurationType ResultDurationType = DurationType::Time;
    int32_t ResultDuration = 0;          ///< -1 is endless only for `BeIgnore`; a buff needs `Infinite`.
    int32_t ResultDurationSelector = 0;  ///< The prepare kind that `SkillPrepareEnd` watches.
    int32_t ResultCount = 1;             ///< How often a heal is applied, `ResultGap` apart.
    bool OnlyFirstEffect = false;        ///< The effect bullet shows at the first application only.
    bool NoShake = false;
    int32_t ResultGap = 0;
    bool UseExtraValue = false;  ///< Formulas take the caster's `SkillExtraValue` in place of `ResultValue`.
    tavro::DamageSeries DamageSeries = tavro::DamageSeries::None;

    // What these mean depends on the result type and the buff type.
    LFloat ResultValue;
    LFloat ResultValue2;
    LFloat ResultValue3;
    LFloat ResultValue4;
    LFloat ResultValue5;
    LFloat LvAddResultValue;
    LFloat LvAddResultValue2;
    LFloat LvAddResultValue3;
    LFloat LvAddResultValue4;
    LFloat LvAddResultValue5;
    int32_t LvAddResultDuration = 0;
    int32_t ResultSelector = 0;
    int32_t ResultSelector2 = 0;
    int32_t ResultSelector3 = 0;
    int32_t ResultSelector4 = 0;
    int32_t ResultSelector5 = 0;
    int32_t ResultSelector6 = 0;

    // Conditions
    SkillConditionLogic ConditionLogic = SkillConditionLogic::None;
    bool ClearCdWhenAllCastFailed = false;
    std::vector<SkillCastCondition> CastConditionList;

    // Casting
    int32_t BulletId = 0;
    bool CreateResultWhenBulletHit = false;  ///< Results come from the bullets' hits, not from the cast.
    bool ReleaseFromTrigger = false;         ///< Bullets start at the entities of the triggering event.
    bool ReleaseFromTarget = false;          ///< Bullets start at each target.
    bool ReleasePerTarget = false;           ///< One bullet box for each target.
    bool ReleaseFromPlayer = false;          ///< A hero's or dragon's bullets start at its player.
    int32_t CastCount = 1;                   ///< Casts per start; -1 is endless.
    int32_t CastGapTime = 0;
    int32_t EffectBulletId = 0;  ///< Shown at each affected target.

    std::vector<int32_t> TriggerPartList;  ///< Follow-up parts of the same skill.
    bool TriggerBeforeResult = false;
    std::vector<int32_t> SkillFlag;     ///< Travel with the part's events, for triggers to filter on.
    bool TriggerSinglePart = false;     ///< Only one follow-up part, drawn at random.
    bool TriggerPartByWingman = false;  ///< The wingmen at hand decide the follow-up part.
    int32_t RandomTargetCount = 0;      ///< Above 0, at most this many targets, drawn at random.

private:
    static int32_t LevelsGained(int32_t lv) { return lv > 1 ? lv - 1 : 0; }
};
TAVRO_RECORD(SkillPartInfo, SkillPartId, TriggerType, TriggerParam, TriggerSelector, TriggerSelector2, TriggerSelector3,
             CdTime, CustomInitCd, InitCdTime, CustomCdType, PickerType, PickerParam, PickerSelector, PickerSelector2,
             PickerExcludeSelf, NoRepeatTargetInOnceTrigger, ResultType, BuffType, BuffIdBySource, NotDebuff,
             CannotPurge, IgnoreTrigger, HideEmitNumber, BuffIcon, BuffEmitIcon, StackCount,
             NotRefreshDurationWhenStack, ResultDurationType, ResultDuration, ResultDurationSelector, ResultCount,
             OnlyFirstEffect, NoShake, ResultGap, UseExtraValue, DamageSeries, ResultValue, ResultValue2, ResultValue3,
             ResultValue4, ResultValue5, LvAddResultValue, LvAddResultValue2, LvAddResultValue3, LvAddResultValue4,
             LvAddResultValue5, LvAddResultDuration, ResultSelector, ResultSelector2, ResultSelector3, ResultSelector4,
             ResultSelector5, ResultSelector6, ConditionLogic, ClearCdWhenAllCastFailed, CastConditionList, BulletId,
             CreateResultWhenBulletHit, ReleaseFromTrigger, ReleaseFromTarget, ReleasePerTarget, ReleaseFromPlayer,
             CastCount, CastGapTime, EffectBulletId, TriggerPartList, TriggerBeforeResult, SkillFlag, TriggerSinglePart,
             TriggerPartByWingman, RandomTargetCount);

/// A skill and its parts, in order.
struct SkillInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::SkillInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return SkillId; }

    /// The first part with that id. Logs an error and returns null when there is none.
    const SkillPartInfo* GetSkillPartInfoById(int32_t id) const;

    int32_t SkillId = 0;
    std::string SkillName;
    tavro::SkillType SkillType = tavro::SkillType::Undefined;
    tavro::AssistSkillType AssistSkillType = tavro::AssistSkillType::Normal;
    std::vector<SkillPartInfo> SkillPartInfoList;
};
TAVRO_RECORD(SkillInfo, SkillId, SkillName, SkillType, AssistSkillType, SkillPartInfoList);

}  // namespace tavro
