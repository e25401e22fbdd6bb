/*
 * Registers the framework services that scripts use: saved settings, resource loading, object
 * pools and a few small components. Where a script's call does not fit the C++ signature, a free
 * function or lambda adapts it. Pools need the most care: script objects enter them wrapped in an
 * ObjectBaseAdapter and are unwrapped on the way out, so Spawn and Unspawn have to agree on that
 * type and on the name.
 */
#include "hotupdate/bindings/bindings.h"
#include "platform/framework/base_component.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"

namespace tavro {
namespace {

using Name = const std::string&;
using FailureCallback = OrNil<ResourceManager::FailureCallback>;

/// A getter of the settings, whose fallback the script may leave out.
template <class Value>
auto GetSetting(Value (SettingStore::*get)(const std::string&, Value) const) {
    // Value is deduced from the getter, which must return the same type as it takes for the
    // fallback. A fallback left out becomes Value(), so a numeric getter falls back to 0 and
    // GetString to an empty text; HasSetting tells a stored 0 from a missing key.
    return [get](const SettingStore& settings, Name key, std::optional<Value> fallback) {
        return (settings.*get)(key, fallback.value_or(Value()));
    };
}

void BindSettings(ScriptDomain& domain) {
    domain.Bind<SettingStore>("SettingStore")
        .Method("HasSetting", &SettingStore::HasSetting)
        .Method("RemoveSetting", &SettingStore::RemoveSetting)
        .Method("GetBool", GetSetting(&SettingStore::GetBool))
        .Method("GetInt", GetSetting(&SettingStore::GetInt))
        .Method("GetFloat", GetSetting(&SettingStore::GetFloat))
        .Method("GetString", GetSetting(&SettingStore::GetString))
        .Method("SetBool", &SettingStore::SetBool)
        .Method("SetInt", &SettingStore::SetInt)
        .Method("SetFloat", &SettingStore::SetFloat)
        .Method("SetString", &SettingStore::SetString)
        .Method("Save", &SettingStore::Save);
}

// OrNil lets the script pass nil for onFailure; onSuccess has no such wrapper. The same holds for
// LoadBinary, whose bytes arrive as a string.
void LoadAsset(ResourceManager& resources, Name name, std::function<void(std::shared_ptr<Asset>)> onSuccess,
               FailureCallback onFailure) {
    resources.LoadAsset(name, std::move(onSuccess), onFailure.Value);
}

void LoadBinary(ResourceManager& resources, Name name, std::function<void(const std::string&)> onSuccess,
                FailureCallback onFailure) {
    resources.LoadBinary(name, std::move(onSuccess), onFailure.Value);
}

void BindResources(ScriptDomain& domain) {
    domain.Bind<ResourceManager>("ResourceManager")
        .Property("InternalResourceVersion", &ResourceManager::InternalResourceVersion)
        .Method("LoadAsset", &LoadAsset)
        .Method("LoadBinary", &LoadBinary)
        .Method("GetBinaryPath", &ResourceManager::GetBinaryPath);

    domain.Bind<LoadFailure>("LoadFailure")
        .ByValue()
        .Property("AssetName", &LoadFailure::AssetName)
        .Property("Status", &LoadFailure::Status)
        .Property("ErrorMessage", &LoadFailure::ErrorMessage);
    domain.BindEnums<LoadStatus>();
}

/// Nil when the pool has nothing of that name that a script put there.
ScriptValue Spawn(ObjectPool& pool, Name name) {
    const std::shared_ptr<PooledObject> object = pool.Spawn(name);
    // A null object makes the cast null as well, so this one test covers both an empty pool and an
    // object that no script put there. The script gets back its own value, not the adapter.
    if (const auto* adapter = dynamic_cast<const ObjectBaseAdapter*>(object.get())) return adapter->ILInstance;
    // An object of another type has just been taken out of the pool, so it goes back before the
    // script gets nil; otherwise it would stay in use with no holder to return it.
    if (object) pool.Unspawn(object);
    return {};
}

void Unspawn(ObjectPool& pool, Name name, const ScriptValue& object) {
    // Each return makes a fresh adapter. Its Name has to be set before the pool gets it, because
    // Spawn asks by that name.
    const auto adapter = std::make_shared<ObjectBaseAdapter>(object);
    adapter->Name = name;
    pool.Unspawn(adapter);
}

// The braces fill the settings by position. Interval and expire time are both float, capacity and
// priority both int32_t, so a swap within either pair would compile unnoticed.
ObjectPool& CreatePool(ObjectPools& pools, Name name, float autoReleaseInterval, int32_t capacity, float expireTime,
                       int32_t priority) {
    return pools.CreatePool(name, {autoReleaseInterval, capacity, expireTime, priority});
}

void BindPools(ScriptDomain& domain) {
    // The explicit ObjectPool& keeps the lambda from returning a copy of the pool. With a name
    // alone, the settings are left to ObjectPools.
    domain.Bind<ObjectPools>("ObjectPools")
        .Method("CreatePool", [](ObjectPools& pools, Name name) -> ObjectPool& { return pools.CreatePool(name); })
        .Method("CreatePool", &CreatePool)
        .Method("GetPool", &ObjectPools::GetPool)
        .Method("GetPools", &ObjectPools::GetPools);

    domain.Bind<ObjectPool>("ObjectPool")
        .Property("Name", [](const ObjectPool& pool) { return pool.Name; })
        .Property("UnusedCount", &ObjectPool::UnusedCount)
        .Method("Spawn", &Spawn)
        .Method("Unspawn", &Unspawn)
        .Method("ReleaseAllUnused", &ObjectPool::ReleaseAllUnused);
}

void BindSmallComponents(ScriptDomain& domain) {
    domain.Bind<BaseComponent>("BaseComponent")
        .Property("GameVersion", &BaseComponent::GameVersion)
        .Property("InternalGameVersion", &BaseComponent::InternalGameVersion)
        .Property("ReadsResourcesInPlace", [](const BaseComponent& base) { return base.ReadsResourcesInPlace; });

    domain.Bind<DebugWindow>("DebugWindow")
        .Field("ActiveWindow", &DebugWindow::ActiveWindow)
        .Field("WindowScale", &DebugWindow::WindowScale);

    domain.Bind<EntityManager>("EntityManager")
        .Method("HasEntity", &EntityManager::HasEntity)
        .Method("IsLoadingEntity", &EntityManager::IsLoadingEntity)
        .Method("GetGroup", &EntityManager::GetGroup);
    domain.Bind<EntityGroup>("EntityGroup").Property("EntityCount", &EntityGroup::EntityCount);
}

}  // namespace

void BindFramework(ScriptDomain& domain) {
    BindSettings(domain);
    BindResources(domain);
    BindPools(domain);
    BindSmallComponents(domain);
}

}  // namespace tavro
