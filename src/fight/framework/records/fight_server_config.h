#pragma once

#include <memory>
#include <vector>

#include "core/ordered_map.h"
#include "core/record.h"
#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enemy_attribute_data.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"

namespace tavro {

/// The static data of every fight that the headless check may be asked to run.
struct FightServerConfig {
    std::shared_ptr<const tavro::FightConfig> FightConfig;
    std::vector<std::shared_ptr<const BaseInfo>> InfoList;
    OrderedMap<int32_t, std::shared_ptr<FightHeroData>> AssistHeroDic;                     ///< By assist id.
    OrderedMap<int32_t, std::shared_ptr<const EnemyAttributeData>> EnemyAttributeDataDic;  ///< By template id.
};
TAVRO_RECORD(FightServerConfig, FightConfig, InfoList, AssistHeroDic, EnemyAttributeDataDic);

}  // namespace tavro
