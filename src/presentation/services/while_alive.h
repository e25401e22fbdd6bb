#pragma once

#include <utility>

#include "fight/framework/base_service.h"
#include "fight/framework/service_container.h"

namespace tavro {

/// Wraps a callback of a fight's service that the application may call late. It does nothing once the fight has been
/// freed, and keeps the fight in memory while it runs, since the handlers that it raises may drop the fight.
template <class Call>
auto WhileAlive(const BaseService& service, Call call) {
    return [fight = service.ServiceContainer->weak_from_this(), call = std::move(call)](const auto&... arguments) {
        if (const auto alive = fight.lock()) call(arguments...);
    };
}

}  // namespace tavro
