#pragma once

#include <memory>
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
    /// The first frame of that tick in the record, or null. It searches the whole record on every call, so that it
    /// follows any edit of the list or of a frame; a driver that asks for every tick keeps an index of its own.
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
};
TAVRO_RECORD(GameReplay, FightConfig, InfoList, AssistHeroDic, EnemyAttributeDataDic, ConstData, FrameRecord);

}  // namespace tavro
