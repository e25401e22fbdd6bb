#include "fight/framework/game_logic.h"

#include <exception>

#include "core/error.h"
#include "fight/framework/services.h"
#include "math/ltime.h"

namespace tavro {
namespace {

/// Visits the services that take part in the life cycle, in registration order.
template <class Visit>
void ForEachBaseService(const IServiceContainer& services, Visit visit) {
    for (IService* service : services.GetAllServices()) {
        if (auto* baseService = dynamic_cast<BaseService*>(service)) visit(*baseService);
    }
}

}  // namespace

void GameLogic::DoAwake(std::shared_ptr<tavro::ServiceContainer> services) {
    if (!services) throw ArgumentError("a fight needs a service container");

    Util::Utils::StartServices();
    SimulatorService = &services->GetService<tavro::SimulatorService>();
    GameStateService = &services->GetService<tavro::GameStateService>();
    ConstStateService = &services->GetService<IConstStateService>();
    InputService = &services->GetService<IInputService>();
    ResService = &services->GetService<IResService>();
    ServiceContainer = std::move(services);
}

void GameLogic::DoStart() {
    const auto services = Services();
    ForEachBaseService(*services, [&](BaseService& service) { service.InitReference(*services); });
    ForEachBaseService(*services, [&](BaseService& service) { service.DoAwake(*services); });
    ForEachBaseService(*services, [](BaseService& service) { service.DoStart(); });
    SimulatorService->OnGameCreate(ConstStateService->LocalPlayerId);
}

void GameLogic::DoUpdate(float deltaTime) {
    // A handler of the fight's end may drop this very object, so nothing of it is read once the ticks have begun.
    const auto keepAlive = Services();
    if (!SimulatorService->World) return;  // Not started, so the services cannot reach each other yet.
    IResService& resources = *ResService;

    Util::Utils::UpdateServices(deltaTime);
    SimulatorService->DoUpdate(deltaTime);
    resources.DoUpdate(deltaTime);
}

void GameLogic::DoDestroy() {
    const auto services = ServiceContainer;
    if (!services) return;

    std::exception_ptr firstError;
    ForEachBaseService(*services, [&](BaseService& service) {
        try {
            service.DoDestroy();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    });
    services->IsDestroyed = true;
    if (firstError) std::rethrow_exception(firstError);
}

std::shared_ptr<ServiceContainer> GameLogic::Services() const {
    if (!ServiceContainer) throw InvalidOperationError("the fight has no services before DoAwake");
    return ServiceContainer;
}

}  // namespace tavro
