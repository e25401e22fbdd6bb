// What a hero's death or revival means for the others.

#include <algorithm>

#include "fight/combat/skill_event.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {
namespace {

/// Tells the other heroes of the same player.
void TellTeamMates(const HeroSystem& heroes, const HeroEntity& subject, SkillTriggerType news) {
    for (HeroEntity* mate : heroes.GetHeroes(subject.PlayerId)) {
        if (mate != &subject) RaiseEvent(*mate, {.Type = news, .Targets = subject.EntityId});
    }
}

}  // namespace

void HeroSystem::TriggerHeroDie(HeroEntity& dieHero) {
    // First of all, since any of the events below may revive it.
    GamePlayer& player = RequirePlayer(dieHero.PlayerId);
    player.DeadHeroList.emplace_back(&dieHero);

    TellTeamMates(*this, dieHero, SkillTriggerType::TeamHeroDie);
    if (player.AssistSkiller) {
        RaiseEvent(*player.AssistSkiller, {.Type = SkillTriggerType::TeamHeroDie, .Targets = dieHero.EntityId});
    }
    RaiseEventOnHostiles(dieHero, {.Type = SkillTriggerType::HostileDie, .Targets = dieHero.EntityId});
}

void HeroSystem::CheckHeroAllDie(int playerId, EntityTeam team) {
    if (GetHeroesByTeam(team).empty()) {
        if (team == EntityTeam::A) World->ProcedureSystem->TeamAAllDead = true;
        if (team == EntityTeam::B) World->ProcedureSystem->TeamBAllDead = true;
    }
    if (GetHeroCount(playerId) == 0) RequirePlayer(playerId).IsDead = true;
}

// A player or a team that has been found dead stays so.
bool HeroSystem::ReviveHero(int playerId, LVector2 customPosition, LFloat hpPer) {
    auto& deadHeroes = RequirePlayer(playerId).DeadHeroList;
    const auto found =
        std::ranges::find_if(deadHeroes, [](const HeroEntity* hero) { return !hero->Attribute.CheckCannotRevive(); });
    if (found == deadHeroes.end()) return false;
    const Ref<HeroEntity> dead = *found;
    deadHeroes.erase(found);

    HeroEntity& hero = StartHero(dead->FightHeroData, dead->HeroIndex, dead->EntityTeam, dead->PlayerId);
    hero.StatisticId = dead->StatisticId;  // Before equipping, which would open a second record under the new id.
    EquipHero(hero);
    hero.Transform.Pos = customPosition;
    hero.Attribute.CurHp = hero.Attribute.MaxHp * hpPer;

    TellTeamMates(*this, hero, SkillTriggerType::TeamHeroRevive);
    return true;
}

}  // namespace tavro
