#include "platform/host/host.h"

#include "platform/engine/engine.h"
#include "platform/host/desktop_activity.h"
#include "platform/host/desktop_adverts.h"
#include "platform/host/url_opener.h"

namespace tavro {

Host::Host(Engine& engine)
    : Activity(std::make_shared<DesktopActivity>(engine.Scheduler)),
      Adverts(std::make_shared<DesktopAdverts>(engine.Scheduler)),
      OpenUrl([](const std::string& url) { OpenInBrowser(url); }) {}

}  // namespace tavro
