// What the rest of the fight asks about players and heroes, and about the room they have to move in.

#include <algorithm>

#include "core/checked.h"
#include "core/error.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

/// How far to either side the players of a shared team start.
constexpr int TeamMateStartOffset = 300;

/// The room, in steps of `HeroPosXFix`, that a hero in some slot leaves its ship on each side.
struct SlotRoom {
    int Left;
    int Right;
};

// The starting point for taking minimums: a slot with this room restricts nothing.
constexpr SlotRoom MostRoom{4, 4};

// For slots 1 to 6 the two sides add up to four steps: slot 2 has no room to the left and 4 to the
// right, slot 3 the reverse. An unlisted index gets the most room and so does not narrow the
// formation.
constexpr SlotRoom RoomOfSlot(int heroIndex) {
    switch (heroIndex) {
        case 2: return {0, 4};
        case 5: return {1, 3};
        case 1:
        case 4: return {2, 2};
        case 6: return {3, 1};
        case 3: return {4, 0};
        default: return MostRoom;
    }
}

}  // namespace

// Null for an unknown id. Code that cannot go on without the player calls `RequirePlayer`, which
// throws instead.
GamePlayer* HeroSystem::GetPlayer(int playerId) const { return m_Players.FirstOfPlayer(*GameStateService, playerId); }

GamePlayer& HeroSystem::RequirePlayer(int playerId) const {
    GamePlayer* player = GetPlayer(playerId);
    if (!player) throw DataError("the fight has no player {0}", playerId);
    return *player;
}

ScratchList<GamePlayer*> HeroSystem::GetPlayersByTeam(EntityTeam team) const {
    // A copy, so callers may make or destroy players while they walk it. The hero and assist-skill
    // lists below are copied for the same reason.
    return Snapshot(m_Players.OfTeam(*GameStateService, team));
}

int HeroSystem::GetPlayerCount() const { return Count(GameStateService->GetGamePlayers()); }

// The number the fight was set up with, whereas `GetPlayerCount` counts the players in the store
// now.
int HeroSystem::GetInitGamePlayerCount() const { return ConstStateService->ConstData->PlayerCount; }

bool HeroSystem::GetReverseAttack(int playerId) const { return RequirePlayer(playerId).ReverseAttack; }

ScratchList<HeroEntity*> HeroSystem::GetHeroes(int playerId) const {
    return Snapshot(m_Heroes.OfPlayer(*GameStateService, playerId));
}

ScratchList<HeroEntity*> HeroSystem::GetHeroesByTeam(EntityTeam team, bool hostile) const {
    // `None` has no opposing side, so it is looked up as it stands even when hostile heroes are
    // asked for.
    if (hostile && team != EntityTeam::None) team = BaseEntity::GetHostileTeam(team);
    return Snapshot(m_Heroes.OfTeam(*GameStateService, team));
}

// Counts straight from the index, with no copy, since nothing can change during the count.
int HeroSystem::GetHeroCount(int playerId) const { return Count(m_Heroes.OfPlayer(*GameStateService, playerId)); }

int HeroSystem::GetHeroCountByType(int playerId, HeroType type) const {
    return static_cast<int>(
        std::ranges::count(m_Heroes.OfPlayer(*GameStateService, playerId), type, &HeroEntity::HeroType));
}

int HeroSystem::GetHeroCountByGender(int playerId, HeroGender heroGender) const {
    return static_cast<int>(
        std::ranges::count(m_Heroes.OfPlayer(*GameStateService, playerId), heroGender, &HeroEntity::HeroGender));
}

// `index` is the hero's formation slot, not its position in the list, so gaps between slots are
// fine. Null when the slot is empty.
HeroEntity* HeroSystem::GetHeroByIndex(int playerId, int index) const {
    const auto heroes = m_Heroes.OfPlayer(*GameStateService, playerId);
    const auto hero = std::ranges::find(heroes, index, &HeroEntity::HeroIndex);
    return hero != heroes.end() ? *hero : nullptr;
}

// `id` is the configured hero id, not the entity id. If two heroes of the team share it, the first
// one listed is returned.
HeroEntity* HeroSystem::GetHeroById(EntityTeam team, int id) const {
    const auto heroes = m_Heroes.OfTeam(*GameStateService, team);
    const auto hero = std::ranges::find(heroes, id, &HeroEntity::HeroInfoId);
    return hero != heroes.end() ? *hero : nullptr;
}

HeroEntity* HeroSystem::GetFirstValidHero(EntityTeam team) const {
    const auto heroes = GetHeroesByTeam(team);
    // The lowest slot wins, whatever the order of the list. The empty case is handled first,
    // because `min_element` would give the end iterator, which must not be dereferenced.
    return heroes.empty() ? nullptr : *std::ranges::min_element(heroes, {}, &HeroEntity::HeroIndex);
}

HeroEntity* HeroSystem::GetMainHero(int playerId) const {
    const auto heroes = GetHeroes(playerId);
    const auto mainHero = std::ranges::find(heroes, HeroType::Main, &HeroEntity::HeroType);
    if (mainHero != heroes.end()) return *mainHero;
    // Without a hero of type `Main`, the first one listed stands in for it, so null means that the
    // player has no heroes at all.
    return heroes.empty() ? nullptr : heroes.front();
}

// A sum, not an average: two heroes at half health count as much as one at full health, and a team
// without heroes gives zero.
LFloat HeroSystem::GetTotalHpPercent(EntityTeam team) const {
    LFloat total;
    for (const HeroEntity* hero : GetHeroesByTeam(team)) total += hero->Attribute.GetHpPercent();
    return total;
}

ScratchList<AssistSkillerEntity*> HeroSystem::GetAssistSkillerByTeam(EntityTeam team) const {
    return Snapshot(m_AssistSkillers.OfTeam(*GameStateService, team));
}

AssistSkillerEntity* HeroSystem::GetAssistSkillerByPlayer(int playerId) const {
    return m_AssistSkillers.FirstOfPlayer(*GameStateService, playerId);
}

DragonEntity* HeroSystem::GetDragon(int playerId) const { return m_Dragons.FirstOfPlayer(*GameStateService, playerId); }

LVector2 HeroSystem::GetPlayerStartPosition(int teamIndex, int playerIndex) const {
    LVector2 position = GameConfigService->GetFightConfig().PlayerStartPosition;
    // Only team 0 is spread out, and only with two or more players: index 0 starts 300 to the left
    // of the configured point, any other index 300 to the right.
    if (teamIndex == 0 && ConstStateService->GetPlayerCountInTeam(0) >= 2) {
        position.x += playerIndex == 0 ? -TeamMateStartOffset : TeamMateStartOffset;
    }
    return position;
}

// In the result, x is the lower limit and y the upper. In Pvp, team A keeps the common lower limit
// and ends at its border, while any other team begins at its own border and keeps the common upper
// limit.
LVector2 HeroSystem::GetPlayerPosRangeY(EntityTeam team) const {
    if (!World->LevelSystem->IsPvp()) return m_PlayerPosRangeY;
    const FightConfig& config = GameConfigService->GetFightConfig();
    if (team == EntityTeam::A) return {m_PlayerPosRangeY.x, config.PvpTeamABorder};
    return {config.PvpTeamBBorder, m_PlayerPosRangeY.y};
}

// Replaces the range that `DoStart` took from the configuration. In Pvp a new Y range moves only
// each team's outer limit, as the borders between them stay configured.
void HeroSystem::SetPlayerPosRange(bool isX, LVector2 range) { (isX ? m_PlayerPosRangeX : m_PlayerPosRangeY) = range; }

// The tightest slot decides each side separately. Heroes in slots 1 and 5 have room {2, 2} and {1,
// 3}, which leaves {1, 2}; with a step of 0.5 that is 0.5 to the left and 1 to the right. Without
// heroes both sides get four steps.
LVector2 HeroSystem::GetHeroPosXFix(EntityTeam team) const {
    SlotRoom room = MostRoom;
    for (const HeroEntity* hero : m_Heroes.OfTeam(*GameStateService, team)) {
        const SlotRoom slot = RoomOfSlot(hero->HeroIndex);
        room = {std::min(room.Left, slot.Left), std::min(room.Right, slot.Right)};
    }
    const LFloat step = GameConfigService->GetFightConfig().HeroPosXFix;
    return {room.Left * step, room.Right * step};
}

bool HeroSystem::CheckPlayerCanMove(int playerId) const {
    // One hero able to move is enough for the whole formation. A player without heroes cannot
    // move.
    return std::ranges::any_of(m_Heroes.OfPlayer(*GameStateService, playerId), &HeroEntity::CheckCanMove);
}

}  // namespace tavro
