/*
 * Shows prefab copies under ids, from a pool when it has one and otherwise by loading the asset.
 * Show leads either straight to ShowInstance or through StartLoading and ShowLoaded, and the
 * outcome is queued as an event. An id sits in m_Loading until its asset arrives, then in m_Shown
 * while visible. Hiding takes the entity out of m_Shown and switches its node off, but m_Instances
 * keeps the copy until RecycleHidden hands it back, so pointers and index walks survive callbacks
 * that hide entities.
 */
#include "platform/framework/entities/entity_manager.h"

#include <algorithm>

#include "core/checked.h"
#include "core/error.h"
#include "core/text.h"
#include "platform/engine/assets/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/guarded.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/resources/resource_manager.h"

namespace tavro {

Node* EntityFactory::CreateInstance(const Asset& asset, EntityGroup& group) {
    const auto* prefab = dynamic_cast<const Prefab*>(&asset);
    return prefab ? &prefab->Instantiate(group.Root) : nullptr;
}

// The asset parameter goes unused, but the reference passed in lasts through the call to Destroy.
void EntityFactory::ReleaseInstance(std::shared_ptr<Asset> /*asset*/, Node& instance) { instance.Destroy(); }

/// One copy of a prefab with its logic.
struct EntityManager::Instance : PooledObject {
    bool HasLogicOfType(std::type_index type) const {
        const EntityLogic* logic = Logic.get();
        // Compares the exact class: logic derived from the requested type does not match, and a
        // new copy without logic gives false.
        return logic != nullptr && type == typeid(*logic);
    }

    void Release() override {
        Logic.reset();
        Factory->ReleaseInstance(std::move(Source), *Root);
    }

    // Kept per copy, so that the factory that made it also releases it, even after the manager's
    // own has been replaced.
    std::shared_ptr<EntityFactory> Factory;
    std::shared_ptr<Asset> Source;
    std::shared_ptr<Node> Root;
    std::unique_ptr<EntityLogic> Logic;
    bool IsFaulty = false;  ///< Its showing threw and may have left it half set up, so it is not used again.
};

EntityManager::EntityManager(Engine& engine, EventBus& events, ObjectPools& pools, ResourceManager& resources)
    : m_Engine(engine),
      m_Events(events),
      m_Pools(pools),
      m_Resources(resources),
      m_Updates(engine.On(FramePhase::Views, [this] { UpdateEntities(m_Engine.Time); })),
      m_Recycling(engine.On(FramePhase::EndOfFrame, [this] { RecycleHidden(); })) {}

EntityGroup& EntityManager::AddGroup(const std::string& name, PoolSettings poolSettings) {
    if (GetGroup(name)) throw InvalidOperationError("the entity group '{0}' already exists", name);
    ObjectPool& pool = m_Pools.CreatePool(Format("{0} ({1})", PoolNamePrefix, name), poolSettings);
    // A list, because logic and pending requests hold the group's address, which later additions
    // must not move. A group "Enemies" gets the node "Enemies entities" and the pool "Entity
    // Instance Pool (Enemies)".
    return m_Groups.emplace_back(name, m_Engine.Root().AddChild(name + " entities"), pool);
}

EntityGroup* EntityManager::GetGroup(std::string_view name) {
    const auto group = std::ranges::find(m_Groups, name, &EntityGroup::Name);
    return group == m_Groups.end() ? nullptr : &*group;
}

void EntityManager::HideEntity(int32_t entityId) {
    m_Loading.erase(entityId);
    const auto removed = m_Shown.extract(entityId);
    if (removed.empty()) return;

    EntityLogic& entity = *removed.mapped();
    entity.m_IsShown = false;
    --entity.m_Group->m_EntityCount;
    // The recursive call for a child lands here too and takes it out of its parent's list, which
    // is what ends the loop below.
    Detach(entity);
    while (!entity.m_Children.empty()) HideEntity(entity.m_Children.back()->m_Id);
    entity.m_Node->SetActive(false);
    RunGuarded([&] { entity.OnHide(); });
}

void EntityManager::HideAllEntities() {
    // The size is read anew each time, so an entity that some OnHide shows from a pool is hidden
    // as well. Loads are dropped last, to catch those that an OnHide asked for.
    for (size_t index = 0; index < m_Instances.size(); ++index) {
        const EntityLogic& entity = *m_Instances[index]->Logic;
        if (entity.m_IsShown) HideEntity(entity.m_Id);
    }
    m_Loading.clear();
}

EntityLogic* EntityManager::GetEntity(int32_t entityId) const {
    const auto entity = m_Shown.find(entityId);
    return entity == m_Shown.end() ? nullptr : entity->second;
}

std::vector<EntityLogic*> EntityManager::GetEntities(std::string_view groupName) const {
    std::vector<EntityLogic*> entities;
    for (const auto& instance : m_Instances) {
        EntityLogic& entity = *instance->Logic;
        if (entity.m_IsShown && entity.m_Group->Name == groupName) entities.push_back(&entity);
    }
    return entities;
}

void EntityManager::AttachEntity(int32_t childId, int32_t parentId, std::string_view parentPath,
                                 const std::any& userData) {
    EntityLogic& child = Require(GetEntity(childId), "child entity");
    EntityLogic& parent = Require(GetEntity(parentId), "parent entity");
    // The walk starts at the parent itself, so attaching an entity to itself fails too. With 3
    // below 2 and 2 below 1, attaching 1 to 3 visits 3, 2 and 1, and throws before anything has
    // changed.
    for (const EntityLogic* ancestor = &parent; ancestor != nullptr; ancestor = ancestor->m_Parent) {
        if (ancestor == &child) throw InvalidOperationError("entity {0} cannot be attached below itself", childId);
    }

    Detach(child);
    child.m_Parent = &parent;
    parent.m_Children.push_back(&child);
    Node* const anchor = parent.m_Node->Find(parentPath);
    child.m_Node->SetParent(anchor ? *anchor : *parent.m_Node);
    child.OnAttachTo(parent, userData);
}

void EntityManager::OnDestroy() {
    HideAllEntities();
    RecycleHidden();
    for (const EntityGroup& group : m_Groups) group.m_Pool.ReleaseAllUnused();
}

EntityGroup& EntityManager::RequireGroup(std::string_view name) {
    EntityGroup* const group = GetGroup(name);
    if (!group) throw ArgumentError("the entity group '{0}' does not exist", name);
    return *group;
}

void EntityManager::Show(ShowRequest request) {
    if (HasEntity(request.EntityId) || IsLoadingEntity(request.EntityId)) {
        throw InvalidOperationError("entity {0} is already shown or loading", request.EntityId);
    }
    if (const std::shared_ptr<PooledObject> pooled = request.Group.m_Pool.Spawn(request.AssetName)) {
        ShowInstance(request, std::static_pointer_cast<Instance>(pooled));
    } else {
        StartLoading(std::move(request));
    }
}

void EntityManager::StartLoading(ShowRequest request) {
    const auto loading = std::make_shared<ShowRequest>(std::move(request));
    // This map holds the only lasting strong reference, so erasing the entry is what cancels the
    // load.
    m_Loading.emplace(loading->EntityId, loading);

    const auto takeUnlessCancelled = [this, weakRequest = std::weak_ptr(loading)] {
        // Hiding id 7 and showing it again makes a second request, so the first load's callback
        // finds its own expired and leaves the new entry alone.
        std::shared_ptr<ShowRequest> wanted = weakRequest.lock();
        if (wanted) m_Loading.erase(wanted->EntityId);
        return wanted;
    };
    m_Resources.LoadAsset(
        loading->AssetName,
        [this, takeUnlessCancelled](std::shared_ptr<Asset> asset) {
            if (const auto wanted = takeUnlessCancelled()) ShowLoaded(*wanted, std::move(asset));
        },
        [this, takeUnlessCancelled](const LoadFailure& failure) {
            if (const auto wanted = takeUnlessCancelled()) ReportFailure(*wanted, failure.ErrorMessage);
        });
}

void EntityManager::ShowLoaded(const ShowRequest& request, std::shared_ptr<Asset> asset) {
    Node* root = nullptr;
    // A factory that throws leaves the root null and ends in the same failure event as an asset
    // that is not a prefab.
    RunGuarded([&] { root = Factory->CreateInstance(*asset, request.Group); });
    if (!root) return ReportFailure(request, Format("'{0}' cannot be shown as an entity", request.AssetName));

    auto instance = std::make_shared<Instance>();
    instance->Name = request.AssetName;
    instance->Factory = Factory;
    instance->Source = std::move(asset);
    instance->Root = root->shared_from_this();
    const int32_t entityId = request.EntityId;
    ShowInstance(request, std::move(instance));

    // One that hid itself was loaded to fill the pool, and may be wanted later in this very frame.
    if (!HasEntity(entityId)) RecycleHidden();
}

void EntityManager::ShowInstance(const ShowRequest& request, std::shared_ptr<Instance> instance) {
    // A pooled copy last shown with another logic class gets a new logic object, and that one
    // needs its own OnInit.
    const bool needsLogic = !instance->HasLogicOfType(request.LogicType);
    if (needsLogic) instance->Logic = request.MakeLogic();

    EntityLogic& entity = *instance->Logic;
    entity.m_Id = request.EntityId;
    entity.m_IsShown = true;
    entity.m_Node = instance->Root;
    entity.m_Group = &request.Group;
    ++request.Group.m_EntityCount;
    // Registered before any callback runs, so that OnInit and OnShow can find, attach or hide this
    // entity by its id.
    m_Shown.emplace(request.EntityId, &entity);
    m_Instances.push_back(instance);

    try {
        entity.m_Node->SetActive(true);
        if (needsLogic) entity.OnInit(request.UserData);
        // OnInit may already have hidden the entity, and OnShow must not follow OnHide.
        if (entity.m_IsShown) entity.OnShow(request.UserData);
        Report(request, EntityShownEvent::Acquire());
    } catch (const std::exception& error) {
        LogUncaught(error);
        // RecycleHidden reads this and releases the copy instead of handing it back to the pool.
        instance->IsFaulty = true;
        if (entity.m_IsShown) HideEntity(request.EntityId);
        ReportFailure(request, error.what());
    }
}

void EntityManager::ReportFailure(const ShowRequest& request, std::string errorMessage) {
    auto event = EntityShowFailedEvent::Acquire();
    event->ErrorMessage = std::move(errorMessage);
    Report(request, std::move(event));
}

template <class Event>
void EntityManager::Report(const ShowRequest& request, Pooled<Event> event) {
    event->EntityId = request.EntityId;
    event->AssetName = request.AssetName;
    event->UserData = request.UserData;
    m_Events.Fire(this, std::move(event));
}

void EntityManager::Detach(EntityLogic& entity) {
    if (!entity.m_Parent) return;
    // Clears the link to the parent and the parent's entry for the child together, as the two must
    // agree.
    std::erase(std::exchange(entity.m_Parent, nullptr)->m_Children, &entity);
    entity.m_Node->SetParent(entity.m_Group->Root);
}

void EntityManager::UpdateEntities(const FrameTime& time) {
    // Those shown during the walk get their first update in the next frame.
    const size_t count = m_Instances.size();
    for (size_t index = 0; index < count; ++index) {
        EntityLogic& entity = *m_Instances[index]->Logic;
        if (entity.m_IsShown) RunGuarded([&] { entity.OnUpdate(time); });
    }
}

void EntityManager::RecycleHidden() {
    // Stable, so the shown ones stay in the order of showing that GetEntities promises.
    const auto hidden =
        std::ranges::stable_partition(m_Instances, [](const auto& each) { return each->Logic->m_IsShown; });
    const std::vector<std::shared_ptr<Instance>> recycled(hidden.begin(), hidden.end());
    // Taken out before anything is released, since the destructor of a logic object may call the
    // manager and change this list.
    m_Instances.erase(hidden.begin(), hidden.end());

    for (const auto& instance : recycled) {
        if (instance->IsFaulty) {
            instance->Release();
        } else {
            instance->Logic->m_Group->m_Pool.Unspawn(instance);
        }
    }
}

}  // namespace tavro
