#pragma once

#include <functional>

#include "app/application_settings.h"
#include "platform/engine/engine.h"
#include "platform/framework/framework.h"
#include "platform/ui/ui.h"

namespace tavro {

/// One run of the whole client: the engine, the UI, every component and the start-up procedures.
class Application {
public:
    /// Assembles the run. Until `Start`, components can still be added and the host's services replaced.
    Application(Backend& backend, const ApplicationSettings& settings);

    /// Starts the components and enters the first procedure. The engine's frames do the rest.
    void Start() { Framework.Start(); }

    tavro::Engine Engine;
    tavro::Ui Ui{Engine};
    tavro::Framework Framework;

private:
    void AddHelpers();
    void AddComponents(const ApplicationSettings& settings);
    void AddProcedures(const ApplicationSettings& settings);
};

/// Runs the client until it quits, from nothing again after each restart. `prepare` sees every run before it starts.
void RunApplication(Backend& backend, const ApplicationSettings& settings,
                    const std::function<void(Application&)>& prepare = {});

}  // namespace tavro
