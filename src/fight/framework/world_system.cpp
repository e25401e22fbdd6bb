/*
 * Builds a fight's systems, starts them and runs them tick by tick, all in the order of one list.
 * StartWorld must come first, since it binds the services that registration and Step read.
 * Destroying the world empties that list but leaves the system objects alive, so a pass that is
 * under way can end normally.
 */
#include "fight/framework/world_system.h"

#include "fight/combat/skill_system.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/trace_log_system.h"
#include "fight/systems/auto_fight_system.h"
#include "fight/systems/background_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/camera_system.h"
#include "fight/systems/collision_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "fight/systems/prop_system.h"

namespace tavro {

template <class T>
void WorldSystem::RegisterSystem(T*& reference) {
    auto system = std::make_unique<T>();
    system->World = this;
    // The named pointer and m_Systems only refer to the system; m_OwnedSystems alone owns it.
    reference = system.get();
    m_OwnedSystems.push_back(std::move(system));
    m_Systems.push_back(reference);
}

// By index, since a view's handler may destroy the world, and so empty the list, in the middle of a pass.
template <class Visit>
void WorldSystem::ForEachSystem(Visit visit) {
    for (size_t i = 0; i < m_Systems.size(); ++i) visit(*m_Systems[i]);
}

void WorldSystem::StartWorld(IServiceContainer& serviceContainer) {
    InitReference(serviceContainer);
    RegisterSystems();

    // Each pass ends before the next begins, so every system is bound before the first one wakes.
    ForEachSystem([&](BaseSystem& system) { system.InitReference(serviceContainer); });
    ForEachSystem([&](BaseSystem& system) { system.DoAwake(serviceContainer); });
    ForEachSystem([](BaseSystem& system) { system.DoStart(); });
}

void WorldSystem::RegisterSystems() {
    // The state hash weighs systems by their place, so reordering these lines changes the hash as
    // well as the update order.
    RegisterSystem(DataSystem);
    RegisterSystem(CollisionSystem);
    RegisterSystem(LevelSystem);
    RegisterSystem(BackgroundSystem);
    RegisterSystem(SkillSystem);
    RegisterSystem(HeroSystem);
    RegisterSystem(EnemySystem);
    RegisterSystem(PropSystem);
    RegisterSystem(BulletSystem);
    RegisterSystem(ProcedureSystem);
    RegisterSystem(CameraSystem);
    RegisterSystem(AutoFightSystem);

    if (GameConfigService->GetFightConfig().TraceLog && ConstStateService->FightMode != FightMode::Client) {
        RegisterSystem(TraceLogSystem);
    }
}

void WorldSystem::Step() {
    const LFloat deltaTime = LFloat::Raw(ConstStateService->UpdateDeltaTime);
    ForEachSystem([&](BaseSystem& system) {
        if (system.Enable) system.DoUpdate(deltaTime);
    });
    // Advanced last, so the systems see the number of the tick they are running, even 0 for the
    // first.
    ++Tick;
}

void WorldSystem::DoDestroy() {
    ForEachSystem([](BaseSystem& system) { system.DoDestroy(); });
    m_Systems.clear();
}

}  // namespace tavro
