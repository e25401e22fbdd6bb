#pragma once

#include <memory>
#include <vector>

#include "fight/framework/base_system.h"

namespace tavro {

class AutoFightSystem;
class BackgroundSystem;
class BulletSystem;
class CameraSystem;
class CollisionSystem;
class DataSystem;
class EnemySystem;
class HeroSystem;
class LevelSystem;
class ProcedureSystem;
class PropSystem;
class SkillSystem;
class TraceLogSystem;

/// The tick counter and the systems of a fight, and every entity's way to them and to the services.
class WorldSystem : public BaseSystem {
public:
    std::string_view ClassName() const override { return "WorldSystem"; }

    /// Makes the systems, then binds, wakes and starts them in three passes.
    void StartWorld(IServiceContainer& serviceContainer);

    /// Runs one tick.
    void Step();

    /// Destroys the systems and empties their list. They stay readable, since this may be called from inside a tick.
    void DoDestroy() override;

    /// In the order they are started, updated, hashed, dumped and destroyed.
    const std::vector<BaseSystem*>& GetAllSystem() const { return m_Systems; }

    int32_t Tick = 0;  ///< How many ticks have run; during a tick, its number.

    // Null until the world starts.
    tavro::DataSystem* DataSystem = nullptr;
    tavro::LevelSystem* LevelSystem = nullptr;
    tavro::BackgroundSystem* BackgroundSystem = nullptr;
    tavro::HeroSystem* HeroSystem = nullptr;
    tavro::EnemySystem* EnemySystem = nullptr;
    tavro::PropSystem* PropSystem = nullptr;
    tavro::SkillSystem* SkillSystem = nullptr;
    tavro::BulletSystem* BulletSystem = nullptr;
    tavro::CollisionSystem* CollisionSystem = nullptr;
    tavro::ProcedureSystem* ProcedureSystem = nullptr;
    tavro::CameraSystem* CameraSystem = nullptr;
    tavro::AutoFightSystem* AutoFightSystem = nullptr;
    tavro::TraceLogSystem* TraceLogSystem = nullptr;  ///< Only when tracing outside Client mode.

private:
    void RegisterSystems();

    template <class T>
    void RegisterSystem(T*& reference);
    template <class Visit>
    void ForEachSystem(Visit visit);

    std::vector<BaseSystem*> m_Systems;
    std::vector<std::unique_ptr<BaseSystem>> m_OwnedSystems;
};

}  // namespace tavro
