// What pick-ups do to the players' side: balls that fire skills, and the timed stages.

#include "core/checked.h"
#include "fight/combat/skill_event.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

/// The kinds of skill ball that choose whom they reach. Any other kind up to `RoleBase` reaches every hero, and is
/// itself the type of the ultimate that it fires.
enum SkillBallType : int {
    EveryHero = 4,
    RandomHero = 5,
    NamedHero = 6,
    RoleBase = 10,  ///< Plus `Attacker`, `Defender` or `Supporter`: one random hero of that role.
};

/// The type of ultimate that asks for no role.
constexpr int AnyUltra = 0;

// A hero fits by its own type or by `MainHeroUltraType`. A role beyond `Supporter` fits nobody, so
// such a ball fires nothing.
bool HasRole(const HeroEntity& hero, int role) {
    return role <= ToInt(HeroType::Supporter) && (ToInt(hero.HeroType()) == role || hero.MainHeroUltraType == role);
}

void KeepRandomOne(std::vector<HeroEntity*>& heroes, IRandomService& random) {
    // An empty list takes no draw, so whether a hero was there to choose from affects the random
    // numbers that come later.
    if (heroes.empty()) return;
    const int drawn = random.Range(0, Count(heroes));
    // The braces copy the chosen pointer before the list is overwritten, so reading from the list
    // being assigned is fine.
    heroes = {heroes[drawn]};
}

void TellAssistSkiller(const GamePlayer& player, SkillTriggerType news) {
    if (player.AssistSkiller) RaiseEvent(*player.AssistSkiller, {.Type = news});
}

}  // namespace

// Narrows a list of heroes by the kind of ball, then fires the ultimate of each hero left.
// `heroId` matters only for `NamedHero`, and `team` only when `playerId` is `AnyPlayer`.
void HeroSystem::GetSkillBall(EntityTeam team, int ballType, int heroId, int playerId) {
    auto heroes = playerId == AnyPlayer ? GetHeroesByTeam(team) : GetHeroes(playerId);
    int ultraType = AnyUltra;

    if (ballType == NamedHero) {
        std::erase_if(heroes, [&](const HeroEntity* hero) { return hero->Info->HeroId != heroId; });
    } else if (ballType == RandomHero) {
        KeepRandomOne(heroes, *RandomService);
    } else if (ballType > RoleBase) {
        // Ball 12 asks for role 2. Ball 10 is not above `RoleBase`, so it ends in the last branch
        // and fires type 10 for every hero.
        ultraType = ballType - RoleBase;
        std::erase_if(heroes, [&](const HeroEntity* hero) { return !HasRole(*hero, ultraType); });
        KeepRandomOne(heroes, *RandomService);
    } else if (ballType != EveryHero) {
        ultraType = ballType;
    }

    // The list is a copy, so the walk holds even if an ultimate adds or removes heroes.
    for (HeroEntity* hero : heroes) hero->TriggerUltraSkill(ultraType);
}

void HeroSystem::GetSpecialBall(EntityTeam team, int selector) {
    const SkillEvent event{.Type = SkillTriggerType::SpecialBall, .Selector = selector};
    for (HeroEntity* hero : GetHeroesByTeam(team)) RaiseEvent(*hero, event);
    for (AssistSkillerEntity* caster : GetAssistSkillerByTeam(team)) RaiseEvent(*caster, event);
}

void HeroSystem::EnterInvisible(LFloat time) {
    m_Invisible = true;
    // The longer time wins and times are not added: with 3 left, a pick-up of 5 gives 5 and one of
    // 2 leaves 3.
    m_InvisibleRemainTime = LMath::Max(m_InvisibleRemainTime, time);
}

void HeroSystem::EnterSuperStar(LFloat time) {
    // Kept above zero while the stage lasts, since `UpdateStages` undoes the scaling only when
    // this runs out. A second pick-up repeats the event and sets the same scale again.
    m_SuperStarRemainTime = LMath::Max(m_SuperStarRemainTime, time);
    TellAssistSkiller(RequirePlayer(0), SkillTriggerType::SuperStar);
    ScaleFormation(GameConfigService->GetFightConfig().SuperStarScale);
}

void HeroSystem::LeaveSuperStar() { ScaleFormation(1); }

// Reaches player 0 and the heroes it has at this moment. One that joins later is not scaled here.
void HeroSystem::ScaleFormation(LFloat scale) {
    RequirePlayer(0).SetScale(scale);
    for (HeroEntity* hero : GetHeroes(0)) hero->SetScale(scale);
}

void HeroSystem::StartRush(LFloat posX, LFloat deg) {
    GamePlayer& player = RequirePlayer(0);
    // Counted in milliseconds, unlike the other two stages, and set afresh: a new rush replaces
    // the time left instead of keeping the longer one.
    m_RushRemainTime = ToMilliseconds(GameConfigService->GetFightConfig().RushDuration);
    World->LevelSystem->StartRush();
    player.StartRush(posX, deg);
    TellAssistSkiller(player, SkillTriggerType::Rush);
}

void HeroSystem::EnterRushStage() {
    const FightConfig& config = GameConfigService->GetFightConfig();
    m_InRushStage = true;
    PlayRushStageEffect(config.RushStageSwitchBulletId);
    PlayRushStageEffect(config.RushStageBgBulletId);

    GamePlayer& player = RequirePlayer(0);
    const LFloat distance = (config.RushStagePlayerPos - player.Transform.Pos).magnitude();
    const LFloat tickLength = LFloat::Raw(ConstStateService->UpdateDeltaTime);
    // The second argument is the distance for one tick: 6 units in a move time of 2 with ticks of
    // 0.05 gives 6 / 2 * 0.05 = 0.15.
    player.SetForceMove(config.RushStagePlayerPos, distance / config.RushStageMoveTime * tickLength);
}

void HeroSystem::LeaveRushStage() {
    m_InRushStage = false;
    PlayRushStageEffect(GameConfigService->GetFightConfig().RushStageSwitchBulletId);
}

void HeroSystem::PlayRushStageEffect(int bulletId) {
    World->BulletSystem->CreateBulletBoxEffect(bulletId, GetPlayer(0), LVector2::zero);
}

// Runs after the entities in `DoUpdate`, so they still see a stage during the tick in which it
// ends.
void HeroSystem::UpdateStages(LFloat deltaTime) {
    if (m_Invisible) {
        m_InvisibleRemainTime -= deltaTime;
        m_Invisible = m_InvisibleRemainTime > 0;
    }
    if (m_SuperStarRemainTime > 0) {
        m_SuperStarRemainTime -= deltaTime;
        // Reached once for each stage, because the outer test fails as soon as the time is no
        // longer above zero.
        if (m_SuperStarRemainTime <= 0) LeaveSuperStar();
    }
    if (IsRush()) m_RushRemainTime -= ToMilliseconds(deltaTime);
}

}  // namespace tavro
