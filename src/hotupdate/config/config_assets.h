#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fight/framework/records/fight_config.h"
#include "hotupdate/config/sound_info.h"
#include "platform/engine/animation/curve.h"

// The three overviews that every run loads. Each is the JSON of one ".asset" file.

namespace tavro {

struct FightOverview {
    std::shared_ptr<const tavro::FightConfig> FightConfig;
};
TAVRO_RECORD(FightOverview, FightConfig);

TAVRO_RECORD(CurveKey, Time, Value, InSlope, OutSlope);

/// A `Curve` as it is stored.
struct AnimationCurve {
    std::vector<CurveKey> Keys;
};
TAVRO_RECORD(AnimationCurve, Keys);

/// How the game's speed changes at certain moments, for the script. Durations are in seconds.
struct OtherOverview {
    std::string SpeedChange;
    float FightVictoryDuration = 0;
    AnimationCurve FightVictoryCurve;
    float AssistSkillDuration = 0;
    AnimationCurve AssistSkillCurve;
    float FightGuideInDuration = 0;
    AnimationCurve FightGuideInCurve;
    float FightGuideOutDuration = 0;
    AnimationCurve FightGuideOutCurve;
    float ImmediatelyInDuration = 0;
    AnimationCurve ImmediatelyInCurve;
    float GuideAssistSkillDuration = 0;
    AnimationCurve GuideAssistSkillCurve;
};
TAVRO_RECORD(OtherOverview, SpeedChange, FightVictoryDuration, FightVictoryCurve, AssistSkillDuration, AssistSkillCurve,
             FightGuideInDuration, FightGuideInCurve, FightGuideOutDuration, FightGuideOutCurve, ImmediatelyInDuration,
             ImmediatelyInCurve, GuideAssistSkillDuration, GuideAssistSkillCurve);

struct SoundOverview {
    std::vector<SoundInfo> SoundList;
};
TAVRO_RECORD(SoundOverview, SoundList);

}  // namespace tavro
