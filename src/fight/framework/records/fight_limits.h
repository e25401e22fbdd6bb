#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A few bytes of set-up cost time and memory in every tick: each player has an input recorded, each skill is run, and
// each rule may add an enemy or teach every fighter a skill. The limits lie far above any real fight; every reader of
// a set-up or of frames (the check's, the replays', the relay's) holds it to this one table, and words a refusal alike.

namespace tavro {

struct FightConstData;
struct FightPlayer;
struct GameReplay;
struct ServerFrame;

/// A count that a fight's records are held to, and the words that every refusal of it uses.
struct FightLimit {
    int32_t Most;
    std::string_view Counted;
};

/// The one table of limits.
struct FightLimits {
    /// The last tick of any fight but a test fight. Only the last frame counts: the fight ends before any later tick is
    /// asked for.
    static constexpr FightLimit Ticks{54'000, "the tick of the last frame"};
    /// Of a replay, which records each tick that it stepped once, from 0 to the last.
    static constexpr FightLimit Frames{Ticks.Most + 1, "the number of frames"};
    /// Team A and, in a Pvp level, team B: the hero system adds no hero of any later team.
    static constexpr FightLimit Teams{2, "the number of teams"};
    /// Over all teams together, as PlayerCount counts them; the list of one team is held to it as it is read.
    static constexpr FightLimit Players{256, "the number of players in the fight"};
    static constexpr FightLimit HeroesPerPlayer{16, "the number of heroes of a player"};
    /// Several times the attribute codes that a fight knows, each of which a hero's map holds once at most.
    static constexpr FightLimit AttributesPerHero{256, "the number of attributes of a hero"};
    static constexpr FightLimit SkillsPerFighter{128, "the number of skills of a fighter"};
    static constexpr FightLimit RulesPerPlayer{128, "the number of rules of a player"};
    /// No frame holds more inputs than a fight has players.
    static constexpr FightLimit InputsPerFrame{Players.Most, "the number of inputs in a frame"};
};

/// Raises a LimitError when `count` is above the limit, in the words of every limit (see core/checked.h).
void RequireAtMost(const FightLimit& limit, int64_t count, std::string_view where = {});

/// Raises a LimitError that names the first list or count above its limit, or a DataError for a missing frame.
void RequireWithinLimits(const FightConstData& setUp);
void RequireWithinLimits(const FightPlayer& player);
void RequireWithinLimits(const ServerFrame& frame);
/// Their number, each frame, and the last frame's tick.
void RequireWithinLimits(const std::vector<std::shared_ptr<ServerFrame>>& frames);
/// Its set-up and its frames.
void RequireWithinLimits(const GameReplay& replay);

}  // namespace tavro
