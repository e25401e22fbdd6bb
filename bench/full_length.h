#pragma once

#include <memory>
#include <string>

#include "fight/framework/records/fight_server_config.h"

// The longest fight a check plays, shared by the benches of the check and of its reading.

namespace tavro {

/// The sample's rows.
std::shared_ptr<FightServerConfig> SampleRows();

/// The sample's rows, with the waves before the level's boss repeated beyond the longest fight.
std::shared_ptr<FightServerConfig> EndlessLevelRows(int32_t levelId);

/// A frame for every tick of the longest fight, as a player who keeps moving sends them: about 3.5 MB.
std::string FullLengthFrames();

/// The sample level's set-up, with heroes that live through the longest fight.
std::string FullLengthSetUp();

}  // namespace tavro
