#pragma once

#include <memory>

#include "fight/framework/service_container.h"

namespace tavro {

class GameStateService;
class SimulatorService;

/// One fight.
///
///     auto services = std::make_shared<PureServicesContainer>(config);
///     services->GetService<IConstStateService>().ConstData = setUp;  // and the other fixed settings
///     GameLogic logic;
///     logic.DoAwake(services);
///     logic.DoStart();
///     logic.DoUpdate(seconds);  // once per engine frame
///     logic.DoDestroy();
///
/// A fight may be dropped at any point without `DoDestroy`, and may be destroyed and dropped from inside its own
/// update: its memory then lasts until that update returns.
class GameLogic {
public:
    static constexpr int32_t FightVersion = 1;

    /// Takes the container and restarts the logic clock.
    void DoAwake(std::shared_ptr<tavro::ServiceContainer> services);
    /// Binds, wakes and starts the services in three passes, then starts loading.
    void DoStart();
    void DoUpdate(float deltaTime);
    /// Destroys every service. When one fails the others still get their turn, and the first error is passed on.
    void DoDestroy();

    template <class T>
    T& GetService() const {
        return Services()->GetService<T>();
    }

    // Null until `DoAwake`.
    std::shared_ptr<tavro::ServiceContainer> ServiceContainer;
    tavro::SimulatorService* SimulatorService = nullptr;
    tavro::GameStateService* GameStateService = nullptr;
    IConstStateService* ConstStateService = nullptr;
    IInputService* InputService = nullptr;
    IResService* ResService = nullptr;

private:
    std::shared_ptr<tavro::ServiceContainer> Services() const;
};

}  // namespace tavro
