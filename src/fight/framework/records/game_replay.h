#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/ordered_map.h"
#include "core/record.h"
#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enemy_attribute_data.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"

namespace tavro {

/// Everything needed to play a fight again: its data, its set-up and its inputs.
struct GameReplay {
    /// The first frame of that tick, or null. Takes constant time while the ticks asked for do not go back.
    std::shared_ptr<ServerFrame> GetServerFrame(int32_t tick) const;
    /// Drops the frames in which nobody did anything. Playback fills such ticks in again.
    void RemoveEmptyFrame();

    std::shared_ptr<const tavro::FightConfig> FightConfig;
    std::vector<std::shared_ptr<const BaseInfo>> InfoList;  ///< The rows the fight used.
    OrderedMap<int32_t, std::shared_ptr<FightHeroData>>
        AssistHeroDic;  ///< The assist heroes that joined, by assist id.
    OrderedMap<int32_t, std::shared_ptr<const EnemyAttributeData>> EnemyAttributeDataDic;
    std::shared_ptr<FightConstData> ConstData;
    std::vector<std::shared_ptr<ServerFrame>> FrameRecord;  ///< In the order they were stepped.

private:
    /// Where in `FrameRecord` each tick first occurs.
    struct FrameIndex {
        std::unordered_map<int32_t, size_t> PositionByTick;
        size_t FrameCount = 0;
        int32_t LastTickAsked = 0;
    };

    bool IndexHoldsFor(int32_t tick) const;
    void RebuildIndex() const;

    mutable FrameIndex m_Index;
};
TAVRO_RECORD(GameReplay, FightConfig, InfoList, AssistHeroDic, EnemyAttributeDataDic, ConstData, FrameRecord);

}  // namespace tavro
