#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fight/framework/records/background_info.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/camera_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/records/skill_info.h"

// The assets that authoring tools make, and scripts may read. The program itself loads rows one by one, and no list.

namespace tavro {

/// The asset of one row, which holds it under the name of its class.
struct UnityBaseInfo {
    virtual ~UnityBaseInfo() = default;

    virtual std::shared_ptr<const BaseInfo> GetInfo() const = 0;
};

/// Declares the asset of one kind of row and the list of all such: `UnityEnemyInfo` with its `EnemyInfo`, and
/// `EnemyOverview` with its `UnityEnemyInfos`.
#define TAVRO_ROW_ASSETS(Kind)                                                          \
    struct Unity##Kind##Info : UnityBaseInfo {                                          \
        std::shared_ptr<const BaseInfo> GetInfo() const override { return Kind##Info; } \
        std::shared_ptr<const tavro::Kind##Info> Kind##Info;                            \
    };                                                                                  \
    TAVRO_RECORD(Unity##Kind##Info, Kind##Info);                                        \
    struct Kind##Overview {                                                             \
        std::vector<Unity##Kind##Info> Unity##Kind##Infos;                              \
    };                                                                                  \
    TAVRO_RECORD(Kind##Overview, Unity##Kind##Infos)

TAVRO_ROW_ASSETS(Background);
TAVRO_ROW_ASSETS(Bullet);
TAVRO_ROW_ASSETS(Camera);
TAVRO_ROW_ASSETS(Enemy);
TAVRO_ROW_ASSETS(Hero);
TAVRO_ROW_ASSETS(Level);
TAVRO_ROW_ASSETS(Prop);
TAVRO_ROW_ASSETS(Skill);

#undef TAVRO_ROW_ASSETS

/// A level block that the level editor has put aside.
struct SaveBlockInfo {
    std::string Name;
    int32_t BlockLength = 0;
    BlockPassType PassType{};
    int32_t PassParameter = 0;
    int32_t PassReturnPos = 0;
    std::vector<LevelEnemyInfo> EnemyList;
    std::vector<LevelPropInfo> PropList;
};
TAVRO_RECORD(SaveBlockInfo, Name, BlockLength, PassType, PassParameter, PassReturnPos, EnemyList, PropList);

struct LevelEditorOverview {
    std::vector<SaveBlockInfo> SaveBlockList;
};
TAVRO_RECORD(LevelEditorOverview, SaveBlockList);

// The headings that an editor sorts rows under.

struct SecondarySortName {
    int32_t Index = 0;
    std::string Name;
};
TAVRO_RECORD(SecondarySortName, Index, Name);

struct SortName {
    int32_t Index = 0;
    std::string Name;
    std::vector<tavro::SecondarySortName> SecondarySortName;
};
TAVRO_RECORD(SortName, Index, Name, SecondarySortName);

}  // namespace tavro
