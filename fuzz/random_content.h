#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fight/framework/records/fight_server_config.h"

namespace tavro {

/// A sample fight whose level, skills, bullets, enemies and props are drawn at random and wired to each other.
struct RandomFight {
    std::shared_ptr<FightServerConfig> Content;
    std::string SetUp;
    std::string Frames;
};

/// The seeds take the sample fights, and so the kinds of level, in turn.
RandomFight MakeRandomFight(uint32_t seed, int32_t tickCount);

}  // namespace tavro
