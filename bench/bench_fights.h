#pragma once

#include <memory>
#include <string>

#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_server_config.h"

// The fights that the benches share.

namespace tavro {

/// The sample's rows.
std::shared_ptr<FightServerConfig> SampleRows();

/// The sample's rows, with the waves before the level's boss repeated beyond the longest fight.
std::shared_ptr<FightServerConfig> EndlessLevelRows(int32_t levelId);

/// The sample level's set-up, with heroes that outlive the longest fight.
std::shared_ptr<FightConstData> LongSetUp();

/// A frame for every tick of the longest fight, as a player who keeps moving sends them (about 3.5 MB), going
/// round the sample level's recorded moves.
std::string FullLengthFrames();

}  // namespace tavro
