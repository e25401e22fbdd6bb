#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A few bytes of set-up cost time and memory in every tick: each player has an input recorded, each skill is run, and
// each rule may add an enemy or teach every fighter a skill. The limits lie far above any real fight; every reader of
// a set-up, the check's and the replays', holds it to them.

namespace tavro {

struct FightConstData;
struct FightPlayer;
struct GameReplay;
struct ServerFrame;

constexpr int32_t MaxFightTicks = 54'000;  ///< The last tick of any fight but a test fight.

constexpr int32_t MaxPlayerCount = 256;
constexpr int32_t MaxHeroesPerPlayer = 16;
constexpr int32_t MaxSkillsPerFighter = 128;
constexpr int32_t MaxRulesPerPlayer = 128;

/// Raises a DataError that names the first list or count above its limit.
void RequireWithinLimits(const FightConstData& setUp);
void RequireWithinLimits(const FightPlayer& player);
/// No frame can hold more inputs than a fight has players.
void RequireWithinLimits(const ServerFrame& frame);
/// The last frame's tick must lie within a fight, and no frame can hold more inputs than a fight has players.
void RequireWithinLimits(const std::vector<std::shared_ptr<ServerFrame>>& frames);
/// Its set-up and its frames.
void RequireWithinLimits(const GameReplay& replay);

}  // namespace tavro
