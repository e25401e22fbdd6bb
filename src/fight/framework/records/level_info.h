#pragma once

#include <string>
#include <vector>

#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enums/level_enums.h"
#include "math/lvector2.h"

namespace tavro {

/// An enemy placed in a level.
struct LevelEnemyInfo {
    int32_t EnemyId = 0;
    LVector2 BornPosition;  ///< Measured from the start of the block.
    LFloat SkewBorn;        ///< Added to the born position of the enemy's row.
    int32_t AiTypeId = 0;
    int32_t CustomAttributeId = 0;  ///< Unless 0, replaces the attribute template of the enemy's row.
};
TAVRO_RECORD(LevelEnemyInfo, EnemyId, BornPosition, SkewBorn, AiTypeId, CustomAttributeId);

/// A prop placed in a level.
struct LevelPropInfo {
    int32_t PropId = 0;
    LVector2 BornPosition;
    int32_t InstanceParameter = 0;  ///< Handed to the prop, whose effect may read it.
};
TAVRO_RECORD(LevelPropInfo, PropId, BornPosition, InstanceParameter);

/// The enemies and props of a block that are created together.
struct LevelBlockPartInfo {
    int32_t LoadDistance = 0;  ///< Map units from the start of the block.
    std::vector<LevelEnemyInfo> EnemyList;
    std::vector<LevelPropInfo> PropList;
};
TAVRO_RECORD(LevelBlockPartInfo, LoadDistance, EnemyList, PropList);

/// One wave of a level. Its own enemy and prop lists only tell the level scan what to load; the parts do the spawning.
struct LevelBlockInfo {
    int32_t BlockLength = 0;  ///< Map units along the scroll.
    BlockPassType PassType = BlockPassType::None;
    int32_t PassParameter = 0;
    int32_t PassReturnPos =
        0;  ///< How far the scroll may run into the end of an unpassed block before that end moves on.
    std::vector<LevelEnemyInfo> EnemyList;
    std::vector<LevelPropInfo> PropList;
    std::vector<LevelBlockPartInfo> BlockPartList;
};
TAVRO_RECORD(LevelBlockInfo, BlockLength, PassType, PassParameter, PassReturnPos, EnemyList, PropList, BlockPartList);

/// A prop that is created and taken when the level starts.
struct LevelStartPropInfo {
    int32_t PropId = 0;
    int32_t InstanceParameter = 0;
};
TAVRO_RECORD(LevelStartPropInfo, PropId, InstanceParameter);

/// Makes every prop of one id in a level a prop of another.
struct PropReplaceInfo {
    int32_t Id = 0;
    int32_t NewId = 0;
};
TAVRO_RECORD(PropReplaceInfo, Id, NewId);

/// A level: its rules and its blocks, in order.
struct LevelInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::LevelInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return LevelId; }

    int32_t LevelId = 0;
    std::string LevelName;
    std::string SortName;  ///< Groups levels in the editor.
    int32_t MusicId = 0;
    int32_t BossMusicId = 0;
    int32_t BackgroundId = 1;
    bool KeepLoading = false;
    bool DisableAutoFight = false;
    bool DisableAutoAssistSkill = false;
    bool DisableAssistSkill = false;
    tavro::LevelSpecialMode LevelSpecialMode = tavro::LevelSpecialMode::None;
    bool EnableWingman = false;  ///< Players start without their dragon.
    int32_t LevelExtraCoinCount = 0;
    /// No opening flight from below the screen. A score match or plane battle wants it: its ships steer by input
    /// alone, so without one they would wait below the screen until moved.
    bool NoStartAnim = false;
    LFloat LevelDefeatTime = LFloat::Raw(-1000);  ///< Time limit in seconds; -1 for none.
    LevelExtraDefeatType ExtraDefeatType = LevelExtraDefeatType::None;
    int32_t CustomShowLootProp = 0;
    std::vector<PropReplaceInfo> PropReplaceList;
    std::vector<LevelStartPropInfo> StartPropList;
    std::vector<LevelBlockInfo> BlockList;
};
TAVRO_RECORD(LevelInfo, LevelId, LevelName, SortName, MusicId, BossMusicId, BackgroundId, KeepLoading, DisableAutoFight,
             DisableAutoAssistSkill, DisableAssistSkill, LevelSpecialMode, EnableWingman, LevelExtraCoinCount,
             NoStartAnim, LevelDefeatTime, ExtraDefeatType, CustomShowLootProp, PropReplaceList, StartPropList,
             BlockList);

}  // namespace tavro
