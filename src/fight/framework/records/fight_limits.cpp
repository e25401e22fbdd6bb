/*
 * Counts the lists of a set-up, a frame or a whole replay and raises at the first one above its
 * limit. The overloads nest: a replay checks its set-up and then its frames, and a set-up checks
 * each player it holds. They only read, so a record that is too long is refused, not cut.
 */
#include "fight/framework/records/fight_limits.h"

#include "core/checked.h"
#include "core/error.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/game_replay.h"
#include "fight/framework/records/player_input.h"

namespace tavro {

void RequireAtMost(const FightLimit& limit, int64_t count, std::string_view where) {
    RequireAtMost(limit.Counted, count, limit.Most, where);
}

void RequireWithinLimits(const FightPlayer& player) {
    const std::string where = Format("player {0}", player.PlayerIndex);
    RequireAtMost(FightLimits::HeroesPerPlayer, Count(player.HeroList), where + "'s HeroList");
    for (const auto& hero : player.HeroList) {
        if (!hero) continue;
        RequireAtMost(FightLimits::AttributesPerHero, Count(hero->AttrDic), where + "'s hero's AttrDic");
        RequireAtMost(FightLimits::SkillsPerFighter, Count(hero->SkillList), where + "'s hero's SkillList");
    }
    if (player.Dragon) {
        RequireAtMost(FightLimits::SkillsPerFighter, Count(player.Dragon->SkillList), where + "'s dragon's SkillList");
    }
    if (player.RuleList) RequireAtMost(FightLimits::RulesPerPlayer, Count(*player.RuleList), where + "'s RuleList");
}

void RequireWithinLimits(const FightConstData& setUp) {
    RequireAtMost(FightLimits::Players, setUp.PlayerCount, "PlayerCount");
    RequireAtMost(FightLimits::Teams, Count(setUp.TeamList), "TeamList");
    // A replay may hold nulls anywhere. They cost nothing here, and are left to whoever needs what is missing.
    int32_t listed = 0;
    for (const auto& team : setUp.TeamList) {
        if (!team) continue;
        // Null players count too, as it is the length of the list that is limited.
        listed += Count(team->Players);
        for (const auto& player : team->Players) {
            if (player) RequireWithinLimits(*player);
        }
    }
    // PlayerCount is set apart from the teams, so the lists need a check of their own: two teams
    // of 200 make 400, above 256, even when PlayerCount is 2.
    RequireAtMost(FightLimits::Players, listed, "TeamList");
}

void RequireWithinLimits(const ServerFrame& frame) {
    RequireAtMost(FightLimits::InputsPerFrame, Count(frame.Inputs), Format("the frame of tick {0}", frame.Tick));
}

void RequireWithinLimits(const std::vector<std::shared_ptr<ServerFrame>>& frames) {
    RequireAtMost(FightLimits::Frames, Count(frames));
    for (size_t i = 0; i < frames.size(); ++i) {
        // Raises on a null frame, which is why the last frame can be read below without another
        // check.
        RequireAtMost(FightLimits::InputsPerFrame, Count(Require(frames[i], "a frame").Inputs), Format("frame {0}", i));
    }
    // An empty record has no last frame to read. A last tick of 54,000 still passes; 54,001
    // raises.
    if (!frames.empty()) RequireAtMost(FightLimits::Ticks, frames.back()->Tick);
}

void RequireWithinLimits(const GameReplay& replay) {
    if (replay.ConstData) RequireWithinLimits(*replay.ConstData);
    RequireWithinLimits(replay.FrameRecord);
}

}  // namespace tavro
