#pragma once

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"
#include "platform/framework/resources/resource_settings.h"

namespace tavro {

class Engine;

struct FrameworkSettings {
    ResourceSettings Resources{};
    std::filesystem::path SettingsFile{};  ///< With none, settings are not kept from one run to the next.
};

/// The registry of one run's components. It is made after the engine and destroyed before it:
///
///     RunState state;
///     do {
///         Engine engine(backend);
///         Framework framework(engine, settings);
///         framework.Add<MyComponent>();
///         framework.Get<ProcedureMachine>().Add<MyFirstProcedure>();
///         framework.Start();
///         state = engine.Run();
///     } while (state == RunState::Restarting);
///
/// These are there from the start: `BaseComponent`, `DebugWindow`, `SettingStore`, `EventBus`, `ObjectPools`,
/// `WebClient`, `Downloader`, `ChannelManager`, `ResourceManager`, `EntityManager` and `ProcedureMachine`. When the run
/// ends they let go of every callback and object they were given, before any component is freed.
class Framework {
public:
    explicit Framework(Engine& engine, FrameworkSettings settings = {});
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;
    ~Framework();

    /// The framework of the present run, or null between runs.
    static Framework* Current();

    /// Only before `Start`.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Register(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The first component that is a `T`, or null.
    template <class T>
    T* Find() const {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// Raises an InvalidOperationError when there is none.
    template <class T>
    T& Get() const {
        T* component = Find<T>();
        if (!component) RejectMissingComponent();
        return *component;
    }

    /// Wakes all components, starts them all, and enters the first procedure.
    void Start();

    /// Ends this run once the present frame is over, and asks for a new one.
    void Restart();

private:
    [[noreturn]] static void RejectMissingComponent();
    void AddBuiltInComponents(FrameworkSettings settings);
    AppComponent& Register(std::unique_ptr<AppComponent> component);
    void Update();

    Engine& m_Engine;
    std::vector<std::unique_ptr<AppComponent>> m_Components;
    bool m_IsStarted = false;
    size_t m_AwakeCount = 0;
    Subscription m_Updates;
};

}  // namespace tavro
