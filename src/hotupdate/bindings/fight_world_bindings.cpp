/*
 * Registers the classes through which a script sees a running fight, so that it can go from the
 * world to its systems, on to the entities and down to their parts. BindFightWorld runs the groups
 * in turn. Members usually go straight to the C++ class; small wrappers step in where a pointer
 * could outlive its target, a range needs copying or a call needs a guard. Entities carry a hold
 * that ties them to their fight, and a view is looked up again through its entity.
 */
#include "fight/combat/skill.h"
#include "fight/combat/skill_part.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "hotupdate/bindings/fight_bindings.h"

// A fight from inside: its world, systems and entities.

namespace tavro {
namespace {

/// An entity's view, for as long as the entity has that one.
struct ViewOf {
    BaseEntity& Entity;
};

}  // namespace

// Gives the script a handle that is checked again through the entity, because the entity's view
// can change while the script still holds the old one.
template <>
struct ScriptConverter<ViewOf> {
    static void Push(ScriptStack& stack, ViewOf view) {
        IEntityView* const shown = view.Entity.EntityView;
        if (!shown) return stack.PushNil();

        // The handle outlives this call, so the lambda owns a share of the entity and can still
        // read its EntityView later. Say view A was pushed and the entity now shows B: the two
        // differ, the finder returns null, and the script has to read the property again to get B.
        // The stored pointer is compared here, not followed.
        const auto find = [entity = ShareEntity(&view.Entity), shown] {
            return entity->EntityView == shown ? shown : nullptr;
        };
        // The class comes from the IEntityView key, whatever the concrete view is, so a script
        // sees what BindEntityParts registers for that interface.
        stack.PushHandle({.Class = &stack.ClassOf(KeyOfClass<IEntityView>()), .Address = shown, .Finder = find});
    }
};

namespace {

// Joins two guarantees: the first member keeps the memory of this one entity, the second is the
// fight's own test of whether its handles may still be used. The entity must have a World with a
// ServiceContainer, as both are followed without a check.
ScriptHold HoldEntity(BaseEntity& entity) {
    return {KeepAlive(entity), HoldFight(*entity.World->ServiceContainer).IsUsable};
}

// Copies the range into a vector, so the script's list does not change when the system's range
// does. The pointers in it own nothing.
std::vector<HeroEntity*> GetHeroes(const HeroSystem& system, int32_t playerId) {
    const auto heroes = system.GetHeroes(playerId);
    return {heroes.begin(), heroes.end()};
}

/// Does nothing for a fight that is over, or that failed to start.
void SettleVictory(ProcedureSystem& procedure) {
    if (procedure.SimulatorService->IsSimulating) procedure.SettleVictory();
}

void BindWorld(ScriptDomain& domain) {
    domain.Bind<WorldSystem>("WorldSystem")
        .Base<BaseService>()
        .Property("Tick", &WorldSystem::Tick)
        .Property("DataSystem", &WorldSystem::DataSystem)
        .Property("HeroSystem", &WorldSystem::HeroSystem)
        .Property("LevelSystem", &WorldSystem::LevelSystem)
        .Property("ProcedureSystem", &WorldSystem::ProcedureSystem)
        .Property("BulletSystem", &WorldSystem::BulletSystem);

    // SettleVictory is bound to the guarded function above, not to the member of that name, so a
    // script cannot reach the unguarded call through this class.
    domain.Bind<ProcedureSystem>("ProcedureSystem")
        .Base<BaseService>()
        .Property("FightResult", &ProcedureSystem::FightResult)
        .Property("VictoryTeam", &ProcedureSystem::VictoryTeam)
        .Method("SettleVictory", &SettleVictory);

    domain.Bind<HeroSystem>("HeroSystem")
        .Base<BaseService>()
        .Method("GetPlayer", &HeroSystem::GetPlayer)
        .Method("GetHeroes", &GetHeroes);

    domain.Bind<BulletSystem>("BulletSystem")
        .Base<BaseService>()
        .Method("ResetSelfBulletAlpha", &BulletSystem::ResetSelfBulletAlpha);

    domain.Bind<DataSystem>("DataSystem")
        .Base<BaseService>()
        .Method("GetFightContribution", &DataSystem::GetFightContribution)
        .Method("GetScoreMatch", &DataSystem::GetScoreMatch)
        .Method("GetKilledCount", &DataSystem::GetKilledCount)
        .Method("GetCoinCount", &DataSystem::GetCoinCount)
        .Method("GetKillRatio", &DataSystem::GetKillRatio);
}

void BindLevel(ScriptDomain& domain) {
    domain.Bind<LevelSystem>("LevelSystem")
        .Base<BaseService>()
        .Property("Info", &LevelSystem::Info)
        .Property("IsLevelWaiting", &LevelSystem::IsLevelWaiting)
        .Property("IsVictory", &LevelSystem::IsVictory)
        .Property("VictoryTick", &LevelSystem::VictoryTick)
        .Property("TargetLevelDefeatTime", &LevelSystem::TargetLevelDefeatTime)
        .Property("LevelDefeatTime", &LevelSystem::LevelDefeatTime)
        .Field("TargetCustomTime", &LevelSystem::TargetCustomTime)
        .Field("CurCustomTime", &LevelSystem::CurCustomTime)
        .Field("CustomTimeTipId", &LevelSystem::CustomTimeTipId)
        .Method("GetCurrentBlockInfo", &LevelSystem::GetCurrentBlockInfo)
        .Method("GetCurrentBlockIndex", &LevelSystem::GetCurrentBlockIndex)
        .Method("GetCurrentBlockKillCount", &LevelSystem::GetCurrentBlockKillCount)
        .Method("GetLevelDisplayProgress", &LevelSystem::GetLevelDisplayProgress);
}

void BindEntityParts(ScriptDomain& domain) {
    domain.Bind<CTransform2D>("CTransform2D").Property("Pos", &CTransform2D::Pos);
    domain.Bind<CAttribute>("CAttribute")
        .Field("CurHp", &CAttribute::CurHp)
        .Field("MaxHp", &CAttribute::MaxHp)
        .Property("TotalArmor", &CAttribute::TotalArmor);
    domain.Bind<CSkiller>("CSkiller").Method("GetAllSkill", &CSkiller::GetAllSkill);
    domain.Bind<Skill>("Skill").Property("SkillId", &Skill::SkillId);
    domain.Bind<SkillPart>("SkillPart")
        .Property("SkillId", &SkillPart::SkillId)
        .Method("GetRemainCd", &SkillPart::GetRemainCd);

    // Has to be registered for ScriptConverter<ViewOf>, which asks the stack for this class by its
    // key.
    domain.Bind<IEntityView>("IEntityView")
        .Method("SetViewActive", &IEntityView::SetViewActive)
        .Method("PlayAnimation", &IEntityView::PlayAnimation);
}

void BindEntities(ScriptDomain& domain) {
    // EntityView goes through ViewOf instead of returning the bare pointer; otherwise the handle
    // would lack the finder that notices a changed view. The hold is set on this base class, and
    // the derived entities below add none of their own.
    domain.Bind<BaseEntity>("BaseEntity")
        .Hold(HoldEntity)
        .Property("EntityId", &BaseEntity::EntityId)
        .Property("EntityType", &BaseEntity::EntityType)
        .Property("EntityTeam", &BaseEntity::EntityTeam)
        .Property("PlayerId", &BaseEntity::PlayerId)
        .Property("IsDead", &BaseEntity::IsDead)
        .Property("IsDestroyed", &BaseEntity::IsDestroyed)
        .Property("Transform", &BaseEntity::Transform)
        .Property("Attribute", &BaseEntity::GetAttribute)
        .Property("Skiller", &BaseEntity::GetSkiller)
        .Property("EntityView", [](BaseEntity& entity) { return ViewOf{entity}; })
        .Method("GetHostileTeam", [](const BaseEntity& entity) { return entity.GetHostileTeam(); });

    domain.Bind<EnemyEntity>("EnemyEntity")
        .Base<BaseEntity>()
        .Property("Info", &EnemyEntity::Info)
        .Property("EnemyStatus", &EnemyEntity::EnemyStatus)
        .Property("BerserkTimeLeft", &EnemyEntity::BerserkTimeLeft);
    domain.BindEnums<EnemyStatus>();
}

void BindTeam(ScriptDomain& domain) {
    // AssistSkiller and Dragon hand out raw pointers with get(), so the player stays the owner; an
    // empty one gives null.
    domain.Bind<GamePlayer>("GamePlayer")
        .Base<BaseEntity>()
        .Property("AssistSkiller", [](const GamePlayer& player) { return player.AssistSkiller.get(); })
        .Property("Dragon", [](const GamePlayer& player) { return player.Dragon.get(); })
        .Property("DragonData", &GamePlayer::DragonData);

    domain.Bind<HeroEntity>("HeroEntity")
        .Base<BaseEntity>()
        .Property("Info", &HeroEntity::Info)
        .Property("FightHeroData", &HeroEntity::FightHeroData);

    // Carries what the assist skiller and the dragon share, so both name it as their base.
    // ChargePoint is passed as a value, since it belongs to the class and not to one entity.
    domain.Bind<ChargingEntity>("ChargingEntity")
        .Base<BaseEntity>()
        .Constant("ChargePoint", ChargingEntity::ChargePoint)
        .Property("Point", &ChargingEntity::Point)
        .Property("MaxPoint", &ChargingEntity::MaxPoint);

    domain.Bind<AssistSkillerEntity>("AssistSkillerEntity")
        .Base<ChargingEntity>()
        .Property("Skill1", &AssistSkillerEntity::Skill1)
        .Property("Skill1MainPart", &AssistSkillerEntity::Skill1MainPart);

    domain.Bind<DragonEntity>("DragonEntity")
        .Base<ChargingEntity>()
        .Property("Data", &DragonEntity::Data)
        .Property("SkillMainPart", &DragonEntity::SkillMainPart)
        .Property("IsEntering", &DragonEntity::IsEntering)
        .Property("IsLeaving", &DragonEntity::IsLeaving);
}

}  // namespace

// BindEntities runs before BindTeam, so BaseEntity is already registered when the team's classes
// name it as their base.
void BindFightWorld(ScriptDomain& domain) {
    BindWorld(domain);
    BindLevel(domain);
    BindEntityParts(domain);
    BindEntities(domain);
    BindTeam(domain);
}

}  // namespace tavro
