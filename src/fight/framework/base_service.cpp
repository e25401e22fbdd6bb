/*
 * Looks up the common services once and keeps their addresses, so that a service reaches the
 * others through plain members instead of asking the container each time.
 */
#include "fight/framework/base_service.h"

#include "fight/framework/service_container.h"
#include "fight/framework/services.h"

namespace tavro {

// `GetService` gives a reference, which leaves no null case here, so the services below must be in
// the container before this runs. The pointers own nothing and are good only as long as the
// container keeps what they point at.
void BaseService::InitReference(IServiceContainer& serviceContainer) {
    ServiceContainer = &serviceContainer;
    RandomService = &serviceContainer.GetService<IRandomService>();
    ConstStateService = &serviceContainer.GetService<IConstStateService>();
    InputService = &serviceContainer.GetService<IInputService>();
    AudioService = &serviceContainer.GetService<IAudioService>();
    IdService = &serviceContainer.GetService<IIdService>();
    NetworkService = &serviceContainer.GetService<INetworkService>();
    SimulatorService = &serviceContainer.GetService<ISimulatorService>();
    GameStateService = &serviceContainer.GetService<IGameStateService>();
    GameConfigService = &serviceContainer.GetService<IGameConfigService>();
    LoadingService = &serviceContainer.GetService<ILoadingService>();
    ViewService = &serviceContainer.GetService<IViewService>();
    ResService = &serviceContainer.GetService<IResService>();
}

}  // namespace tavro
