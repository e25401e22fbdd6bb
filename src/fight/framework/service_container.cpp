/*
 * Keeps a fight's services in a list that is searched by key, and fills it with the basic ones.
 * Registering files a service and may point it back at its container; lookups then hand out
 * references and plain pointers, while ownership stays with the list.
 */
#include "fight/framework/service_container.h"

#include <algorithm>

#include "core/error.h"
#include "fight/framework/services/const_state_service.h"
#include "fight/framework/services/game_input_service.h"
#include "fight/framework/services/game_state_service.h"
#include "fight/framework/services/id_service.h"
#include "fight/framework/services/loading_service.h"
#include "fight/framework/services/random_service.h"
#include "fight/framework/services/simulator_service.h"

namespace tavro {

void IServiceContainer::ThrowWrongClass(std::string_view key) {
    throw InvalidOperationError("the service filed under {0} is not of the expected class", key);
}

void ServiceContainer::RegisterServiceByKey(std::string_view key, std::shared_ptr<IService> service,
                                            bool overwriteExisting) {
    if (!service) throw ArgumentError("no service was given for {0}", key);

    const auto entry = std::ranges::find(m_AllServices, key, &Entry::Key);
    // Leaves before the back pointer is set, so a service that is turned away is not tied to this
    // container.
    if (entry != m_AllServices.end() && !overwriteExisting) return;

    // Has to come before the moves below, which leave `service` empty.
    if (auto* baseService = dynamic_cast<BaseService*>(service.get())) baseService->ServiceContainer = this;
    if (entry == m_AllServices.end()) {
        // Only a view of the key is stored, so its text must outlive the entry; `RegisterService`
        // passes a static constant.
        m_AllServices.push_back({key, std::move(service)});
    } else {
        // Drops the container's share in the old service, which references handed out earlier do
        // not keep alive.
        entry->Service = std::move(service);
    }
}

IService& ServiceContainer::GetServiceByKey(std::string_view key) const {
    const auto entry = std::ranges::find(m_AllServices, key, &Entry::Key);
    if (entry == m_AllServices.end()) throw OutOfRangeError("no service is filed under {0}", key);
    return *entry->Service;
}

std::vector<IService*> ServiceContainer::GetAllServices() const {
    std::vector<IService*> services;
    for (const Entry& entry : m_AllServices) services.push_back(entry.Service.get());
    return services;
}

BaseGameServicesContainer::BaseGameServicesContainer() {
    RegisterService(std::make_shared<RandomService>());
    RegisterService(std::make_shared<ConstStateService>());
    RegisterService(std::make_shared<SimulatorService>());
    RegisterService(std::make_shared<IdService>());
    RegisterService(std::make_shared<GameStateService>());
    RegisterService(std::make_shared<GameInputService>());
    RegisterService(std::make_shared<LoadingService>());
}

}  // namespace tavro
