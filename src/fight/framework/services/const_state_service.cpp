/*
 * Checks and prepares a fight's fixed settings at start, and answers questions about its teams and
 * players from the same set-up. `ConstData` must be set before any of that, since each use
 * requires it.
 */
#include "fight/framework/services/const_state_service.h"

#include "core/checked.h"
#include "core/error.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/services/random_service.h"

namespace tavro {

int32_t IConstStateService::TickLength() const {
    if (UpdateDeltaTime <= 0) throw ArgumentError("the tick length must be positive, but is {0} ms", UpdateDeltaTime);
    return UpdateDeltaTime;
}

void ConstStateService::DoStart() {
    FightConstData& setUp = Require(ConstData, "the fight's set-up");

    // A tick of 50 ms gives 0.05; a length that is not positive raises an error before the seed is
    // set.
    UpdateDeltaTimeFloat = static_cast<float>(TickLength()) / 1000;
    // A seed of 0 leaves the random service as it is.
    if (setUp.RandomSeed != 0) RandomService->InitSeed(setUp.RandomSeed);
    if (IsTestFight) setUp.EnableLoot = true;
}

const std::vector<FightAdditionalRule>& ConstStateService::GetRuleList(int32_t playerIndex) const {
    for (const auto& team : Require(ConstData, "the fight's set-up").TeamList) {
        for (const auto& player : Require(team, "a team").Players) {
            if (Require(player, "a player").PlayerIndex != playerIndex) continue;
            if (!player->RuleList) throw DataError("player {0} has no rule list", playerIndex);
            return *player->RuleList;
        }
    }

    // Static, because the caller gets a reference that must outlive this call.
    static const std::vector<FightAdditionalRule> noRules;
    return noRules;
}

int32_t ConstStateService::GetPlayerCountInTeam(int32_t teamIndex) const {
    const auto& teams = Require(ConstData, "the fight's set-up").TeamList;
    if (teamIndex >= Count(teams)) return 0;
    return Count(Require(At(teams, teamIndex, "team"), "a team").Players);
}

}  // namespace tavro
