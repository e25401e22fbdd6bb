#include "fight/framework/records/fight_limits.h"

#include "core/checked.h"
#include "core/error.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/game_replay.h"
#include "fight/framework/records/player_input.h"

namespace tavro {
namespace {

void RequireAtMost(int32_t limit, int32_t count, std::string_view what) {
    if (count > limit) throw DataError("{0}: {1} is more than {2}", what, count, limit);
}

}  // namespace

void RequireWithinLimits(const FightPlayer& player) {
    const auto lengthOf = [&](std::string_view list) {
        return Format("the length of player {0}'s {1}", player.PlayerIndex, list);
    };
    RequireAtMost(MaxHeroesPerPlayer, Count(player.HeroList), lengthOf("HeroList"));
    for (const auto& hero : player.HeroList) {
        if (hero) RequireAtMost(MaxSkillsPerFighter, Count(hero->SkillList), lengthOf("hero's SkillList"));
    }
    if (player.Dragon)
        RequireAtMost(MaxSkillsPerFighter, Count(player.Dragon->SkillList), lengthOf("dragon's SkillList"));
    if (player.RuleList) RequireAtMost(MaxRulesPerPlayer, Count(*player.RuleList), lengthOf("RuleList"));
}

void RequireWithinLimits(const FightConstData& setUp) {
    RequireAtMost(MaxPlayerCount, setUp.PlayerCount, "PlayerCount");
    // A replay may hold nulls anywhere. They cost nothing here, and are left to whoever needs what is missing.
    int32_t listed = 0;
    for (const auto& team : setUp.TeamList) {
        if (!team) continue;
        listed += Count(team->Players);
        for (const auto& player : team->Players) {
            if (player) RequireWithinLimits(*player);
        }
    }
    RequireAtMost(MaxPlayerCount, listed, "the number of players in TeamList");
}

// As in a check, only the last frame's tick counts: the fight ends before any later tick is asked for.
void RequireWithinLimits(const ServerFrame& frame) {
    RequireAtMost(MaxPlayerCount, Count(frame.Inputs),
                  Format("the number of inputs in the frame of tick {0}", frame.Tick));
}

void RequireWithinLimits(const std::vector<std::shared_ptr<ServerFrame>>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const ServerFrame& frame = Require(frames[i], "a frame");
        RequireAtMost(MaxPlayerCount, Count(frame.Inputs), Format("the number of inputs in frame {0}", i));
    }
    if (!frames.empty()) RequireAtMost(MaxFightTicks, frames.back()->Tick, "the tick of the last frame");
}

void RequireWithinLimits(const GameReplay& replay) {
    if (replay.ConstData) RequireWithinLimits(*replay.ConstData);
    RequireWithinLimits(replay.FrameRecord);
}

}  // namespace tavro
