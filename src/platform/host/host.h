#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/framework/app_component.h"
#include "platform/host/advert_service.h"
#include "platform/host/host_activity.h"

namespace tavro {

class Engine;

/// What the machine around the game offers it. Add it to the framework ahead of the components that use it.
class Host : public AppComponent {
public:
    /// Starts with the desktop's stand-ins; another platform, or a test, replaces them before the framework starts.
    explicit Host(Engine& engine);

    std::shared_ptr<IHostActivity> Activity;
    std::shared_ptr<IAdvertService> Adverts;
    std::function<void(const std::string& url)> OpenUrl;
};

}  // namespace tavro
