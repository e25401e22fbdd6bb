/*
 * Sets up the players' side of a fight and drives it each tick. `DoStart` makes the players, then
 * their heroes, then their companions, because the later steps look up what the earlier ones made.
 * A hero is made in two stages, `StartHero` and `EquipHero`, so that a revival can restore its
 * statistics id in between. `DoUpdate` then runs players, heroes and companions in a fixed order
 * and ends with the timed stages.
 */
#include "fight/systems/hero_system.h"

#include <algorithm>
#include <utility>

#include "core/checked.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/wingman_entity.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/camera_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/level_system.h"

namespace tavro {

void HeroSystem::DoStart() {
    const FightConfig& config = GameConfigService->GetFightConfig();
    m_PlayerPosRangeX = config.PlayerPosRangeX;
    m_PlayerPosRangeY = config.PlayerPosRangeY;

    // Must come before the heroes: `StartHero` throws if a hero's owner does not exist yet.
    CreatePlayers();
    // A team that brings no hero counts as dead from the outset. Team B is filled, and can be
    // marked so, only in Pvp.
    if (!AddTeamHeroes(EntityTeam::A)) World->ProcedureSystem->TeamAAllDead = true;
    if (World->LevelSystem->IsPvp() && !AddTeamHeroes(EntityTeam::B)) World->ProcedureSystem->TeamBAllDead = true;
    // Walks a copy, because companions are entities too and are made during the walk.
    for (GamePlayer* player : AllEntities<GamePlayer>(*GameStateService)) CreateCompanions(*player);
    DrawWingmanTypes();
    ViewService->RefreshEditor();
}

void HeroSystem::CreatePlayers() {
    const auto& teams = ConstStateService->ConstData->TeamList;
    // Ids run on across the teams: two teams of two give 0 and 1, then 2 and 3. Heroes and
    // companions find their player by `PlayerIndex`, so the set-up has to number players in the
    // same way.
    int playerId = 0;
    for (int teamIndex = 0; teamIndex < Count(teams); ++teamIndex) {
        for (const auto& entry : Require(teams[teamIndex], "a team of TeamList").Players) {
            const FightPlayer& player = Require(entry, "a player of a team");
            const int wingId = Require(player.AssistSkill, "a player's AssistSkill").WingId;
            CreatePlayer(playerId++, teamIndex, player.Uin, player.IsAi, wingId, player.IsAutoCoin);
        }
    }
}

GamePlayer& HeroSystem::CreatePlayer(int playerId, int teamIndex, int uin, bool isAi, int wingId, bool isAutoCoin) {
    GamePlayer& player = GameStateService->CreatePlayer();
    player.PlayerId = playerId;
    player.Uin = uin;
    player.IsAi = isAi;
    player.EntityTeam = teamIndex == 0 ? EntityTeam::A : EntityTeam::B;
    player.IsAutoCoin = isAutoCoin;
    player.WingId = wingId;
    // Set before the player's own `DoStart`, so the local team is known from then on.
    if (playerId == SimulatorService->LocalPlayerId) SimulatorService->LocalTeam = player.EntityTeam;
    player.DoStart();
    return player;
}

const FightTeamData& HeroSystem::TeamData(EntityTeam team) const {
    // Any team other than A reads the second entry, which must then exist.
    const int teamIndex = team == EntityTeam::A ? 0 : 1;
    return Require(At(ConstStateService->ConstData->TeamList, teamIndex, "TeamList"), "a team of TeamList");
}

/// False when the team brought no hero.
bool HeroSystem::AddTeamHeroes(EntityTeam team) {
    bool hasHero = false;
    for (const auto& player : TeamData(team).Players) {
        for (const auto& entry : player->HeroList) {
            const FightHeroData& heroData = Require(entry, "a hero of HeroList");
            // Hands over the shared pointer itself, so the hero keeps its set-up data alive for a
            // later revival.
            AddHero(entry, heroData.HeroIndex, team, heroData.PlayerIndex);
            hasHero = true;
        }
    }
    return hasHero;
}

HeroEntity& HeroSystem::AddHero(std::shared_ptr<const FightHeroData> heroData, int index, EntityTeam team,
                                int playerId) {
    HeroEntity& hero = StartHero(std::move(heroData), index, team, playerId);
    EquipHero(hero);
    return hero;
}

HeroEntity& HeroSystem::AddHero(std::shared_ptr<const FightHeroData> heroData, int index, EntityTeam team,
                                LVector2 customPosition, int playerId) {
    HeroEntity& hero = AddHero(std::move(heroData), index, team, playerId);
    // Set last, so it overrides any position given while the hero was being started or equipped.
    hero.Transform.Pos = customPosition;
    return hero;
}

HeroEntity& HeroSystem::StartHero(std::shared_ptr<const FightHeroData> heroData, int index, EntityTeam team,
                                  int playerId) {
    // The reference stays valid after the pointer is moved further down, since the hero then owns
    // the same object.
    const FightHeroData& data = Require(heroData, "the data of a new hero");
    // Outside Pvp the `playerId` argument is ignored: with 0 passed and a `PlayerIndex` of 1, the
    // hero belongs to player 1.
    const int ownerId = World->LevelSystem->IsPvp() ? playerId : data.PlayerIndex;
    // Called only for its exception, and before `CreateHero`, so that a wrong owner leaves no
    // half-made hero in the store.
    RequirePlayer(ownerId);

    HeroEntity& hero = GameStateService->CreateHero();
    hero.EntityTeam = team;
    hero.HeroInfoId = data.HeroId;
    hero.PlayerId = ownerId;
    hero.HeroIndex = index;
    hero.FightHeroData = std::move(heroData);
    hero.DoStart();
    return hero;
}

/// Gives a started hero its attributes, its skills and its record in the statistics.
void HeroSystem::EquipHero(HeroEntity& hero) {
    const FightHeroData& data = *hero.FightHeroData;
    hero.Attribute.InitByHeroData(data);
    hero.InitSkill(data.SkillList);
    // A contribution of 0 adds no damage but opens the hero's record, which is why the statistics
    // id must be final by now.
    World->DataSystem->AddFightContribution(hero, ContributionType::Damage, 0, data.HeroSuit, hero.HeroIndex);
}

void HeroSystem::CreateCompanions(GamePlayer& player) {
    const auto& candidates = TeamData(player.EntityTeam).Players;
    const auto setUp = std::ranges::find(candidates, player.PlayerId, &FightPlayer::PlayerIndex);
    // A player without a matching set-up still goes through both calls, with null for the assist
    // skill and the dragon.
    const bool hasSetUp = setUp != candidates.end();
    player.CreateAssistSkiller(hasSetUp ? (*setUp)->AssistSkill : nullptr);
    player.InitDragon(hasSetUp ? (*setUp)->Dragon : nullptr);
}

// Each list is copied when its own turn comes. A hero made while the players update is therefore
// updated in this same tick, but one made by another hero waits for the next.
void HeroSystem::DoUpdate(LFloat deltaTime) {
    UpdateEntities<GamePlayer>(*GameStateService, deltaTime);
    UpdateEntities<HeroEntity>(*GameStateService, deltaTime);
    ViewService->UpdateLocalHero(deltaTime);
    UpdateEntities<AssistSkillerEntity>(*GameStateService, deltaTime);
    UpdateEntities<DragonEntity>(*GameStateService, deltaTime);
    UpdateEntities<WingmanEntity>(*GameStateService, deltaTime);
    if (m_HeroHitCameraCd > 0) m_HeroHitCameraCd -= deltaTime;
    UpdateStages(deltaTime);
}

void HeroSystem::LevelStartAnim() {
    // Both walks use the store's own lists, so the start animation must not make or destroy heroes
    // or players.
    for (HeroEntity* hero : GameStateService->GetEntities<HeroEntity>()) hero->LevelStartAnim();
    for (GamePlayer* player : GameStateService->GetGamePlayers()) player->LevelStartAnim();
}

void HeroSystem::SetAllHeroActive(bool active) {
    for (HeroEntity* hero : GameStateService->GetEntities<HeroEntity>()) {
        // The flag is stored even when the hero has no view at the moment, so the choice is not
        // lost.
        hero->IsViewActive = active;
        if (hero->EntityView) hero->EntityView->SetViewActive(active);
    }
}

void HeroSystem::StartHeroHitCamera() {
    // Hits during the cooldown are dropped, not saved up, so a burst of hits shakes the camera
    // once.
    if (World->LevelSystem->IsPvp() || m_HeroHitCameraCd > 0) return;
    const FightConfig& config = GameConfigService->GetFightConfig();
    World->CameraSystem->CreateCameraEvent(config.HeroHitCameraEvent);
    m_HeroHitCameraCd = config.HeroHitCameraCd;
}

}  // namespace tavro
