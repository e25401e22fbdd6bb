/*
 * Builds the built-in components, wakes and starts everything, forwards the logic phase to each
 * component, and tears it all down. The order of adding rules throughout: waking, starting and
 * updating run first to last, while shutting down and freeing run last to first. So a component
 * may hold references to those added before it, as EntityManager does to EventBus and ObjectPools.
 */
#include "platform/framework/framework.h"

#include "core/error.h"
#include "platform/engine/engine.h"
#include "platform/engine/guarded.h"
#include "platform/framework/base_component.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/downloader.h"
#include "platform/framework/network/web_client.h"
#include "platform/framework/object_pool.h"
#include "platform/framework/procedure_machine.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"

namespace tavro {
namespace {

Framework* currentFramework = nullptr;

}  // namespace

Framework::Framework(Engine& engine, FrameworkSettings settings) : m_Engine(engine) {
    if (currentFramework) throw InvalidOperationError("the framework of the previous run still exists");
    AddBuiltInComponents(std::move(settings));
    // Set last: if a component's constructor throws, the destructor of Framework does not run, and
    // a pointer set earlier would block the next run.
    currentFramework = this;
}

Framework::~Framework() {
    m_Updates.Cancel();
    // Procedures and entities use the application's components, so they end while those still work.
    RunGuarded([this] { Get<ProcedureMachine>().Stop(); });
    RunGuarded([this] { Get<EntityManager>().HideAllEntities(); });
    // Only woken components are told. Built-in ones count as awake from the constructor on, so
    // with two more added but Start never called, the 11 built-in ones get OnDestroy and the other
    // two do not.
    for (size_t index = m_AwakeCount; index-- > 0;) RunGuarded([&] { m_Components[index]->OnDestroy(); });

    currentFramework = nullptr;
    while (!m_Components.empty()) m_Components.pop_back();
}

Framework* Framework::Current() { return currentFramework; }

void Framework::Start() {
    // The flag goes up before anything wakes, so adding a component from OnAwake or OnStart throws
    // in Register and cannot disturb the loops below.
    if (std::exchange(m_IsStarted, true)) throw InvalidOperationError("the framework has already been started");
    while (m_AwakeCount < m_Components.size()) m_Components[m_AwakeCount++]->OnAwake();
    for (const auto& component : m_Components) component->OnStart();
    m_Updates = m_Engine.On(FramePhase::Logic, [this] { Update(); });
    Get<ProcedureMachine>().Start();
}

void Framework::Restart() { m_Engine.RequestRestart(); }

void Framework::RejectMissingComponent() { throw InvalidOperationError("the component has not been added"); }

void Framework::AddBuiltInComponents(FrameworkSettings settings) {
    Add<BaseComponent>(settings.Resources.Mode == ResourceMode::InPlace);
    Add<DebugWindow>();
    Add<SettingStore>(std::move(settings.SettingsFile));
    auto& events = Add<EventBus>(m_Engine);
    auto& pools = Add<ObjectPools>();
    Add<WebClient>(m_Engine, events);
    Add<Downloader>(m_Engine, events);
    Add<ChannelManager>(m_Engine, events);
    auto& resources = Add<ResourceManager>(m_Engine, events, std::move(settings.Resources));
    Add<EntityManager>(m_Engine, events, pools, resources);
    Add<ProcedureMachine>();
    m_AwakeCount = m_Components.size();  // These work from the moment they are made.
}

AppComponent& Framework::Register(std::unique_ptr<AppComponent> component) {
    if (m_IsStarted) throw InvalidOperationError("components must be added before the framework starts");
    return *m_Components.emplace_back(std::move(component));
}

void Framework::Update() {
    for (const auto& component : m_Components) RunGuarded([&] { component->OnUpdate(m_Engine.Time); });
}

}  // namespace tavro
