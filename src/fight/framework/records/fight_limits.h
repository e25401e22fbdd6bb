#pragma once

#include <cstdint>

// A few bytes of set-up cost time and memory in every tick: each player has an input recorded, each skill is run, and
// each rule may add an enemy or teach every fighter a skill. The limits lie far above any real fight; every reader of
// a set-up, the check's and the replays', holds it to them.

namespace tavro {

struct FightConstData;
struct FightPlayer;

constexpr int32_t MaxPlayerCount = 256;
constexpr int32_t MaxHeroesPerPlayer = 16;
constexpr int32_t MaxSkillsPerFighter = 128;
constexpr int32_t MaxRulesPerPlayer = 128;

/// Raises a DataError that names the first list or count above its limit.
void RequireWithinLimits(const FightConstData& setUp);
void RequireWithinLimits(const FightPlayer& player);

}  // namespace tavro
