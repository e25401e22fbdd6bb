#pragma once

#include <string>
#include <vector>

#include "fight/framework/records/base_info.h"

namespace tavro {

/// One animation of a queue.
struct AnimTimeInfo {
    std::string AnimName;
    int32_t AnimTime = 0;  ///< Milliseconds.
};
TAVRO_RECORD(AnimTimeInfo, AnimName, AnimTime);

/// What a hero shows when it casts a skill part.
struct SkillAnimInfo {
    int32_t SkillId = 0;
    int32_t SkillPartId = 0;
    std::vector<AnimTimeInfo> AnimQueue;
    std::string SkinName;  ///< Worn for `SkinTime` milliseconds.
    int32_t SkinTime = 0;
};
TAVRO_RECORD(SkillAnimInfo, SkillId, SkillPartId, AnimQueue, SkinName, SkinTime);

/// Swaps one bullet look for another.
struct BulletPrefabReplaceInfo {
    std::string OriginPrefab;
    std::string NewPrefab;
};
TAVRO_RECORD(BulletPrefabReplaceInfo, OriginPrefab, NewPrefab);

/// The bullet looks that go with a hero's or a dragon's suit.
struct SuitReplaceInfo {
    int32_t SuitId = 0;
    std::vector<BulletPrefabReplaceInfo> BulletPrefabReplaceInfoList;
};
TAVRO_RECORD(SuitReplaceInfo, SuitId, BulletPrefabReplaceInfoList);

/// A kind of hero. In both lists the first match counts.
struct HeroInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::HeroInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return HeroId; }

    int32_t HeroId = 0;
    std::string HeroName;
    std::vector<SkillAnimInfo> SkillAnimInfoList;
    std::vector<SuitReplaceInfo> SuitReplaceInfoList;
};
TAVRO_RECORD(HeroInfo, HeroId, HeroName, SkillAnimInfoList, SuitReplaceInfoList);

}  // namespace tavro
