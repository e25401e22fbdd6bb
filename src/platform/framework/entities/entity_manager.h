#pragma once

#include <any>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"
#include "platform/framework/entities/entity_logic.h"
#include "platform/framework/event_args.h"
#include "platform/framework/object_pool.h"

namespace tavro {

class Asset;
class Engine;
class EventBus;
class ResourceManager;

// Both events are always queued, even for an entity that came from its pool, or hid itself at once.

struct EntityShownEvent : EventOf<EntityShownEvent> {
    int32_t EntityId = 0;
    std::string AssetName;
    std::any UserData;
};

struct EntityShowFailedEvent : EventOf<EntityShowFailedEvent> {
    int32_t EntityId = 0;
    std::string AssetName;
    std::string ErrorMessage;
    std::any UserData;
};

/// Entities that share a root node and a pool.
class EntityGroup {
public:
    EntityGroup(std::string name, Node& root, ObjectPool& pool) : Name(std::move(name)), Root(root), m_Pool(pool) {}

    /// How many are shown.
    int32_t EntityCount() const { return m_EntityCount; }

    const std::string Name;
    Node& Root;

private:
    friend class EntityManager;

    ObjectPool& m_Pool;
    int32_t m_EntityCount = 0;
};

/// Makes and disposes of the nodes of entities. The application may put its own in the manager.
class EntityFactory {
public:
    virtual ~EntityFactory() = default;

    /// A new copy of the asset below the group's root, or null when the asset cannot make one.
    virtual Node* CreateInstance(const Asset& asset, EntityGroup& group);
    virtual void ReleaseInstance(std::shared_ptr<Asset> asset, Node& instance);
};

/// Shows prefabs under ids and keeps hidden copies in pools, by group and asset.
class EntityManager : public AppComponent {
public:
    /// A group's pool is named this, followed by the group's name in brackets.
    static constexpr std::string_view PoolNamePrefix = "Entity Instance Pool";

    EntityManager(Engine& engine, EventBus& events, ObjectPools& pools, ResourceManager& resources);

    /// Raises an InvalidOperationError when the name is taken.
    EntityGroup& AddGroup(const std::string& name, PoolSettings poolSettings = {});
    /// Null when there is none.
    EntityGroup* GetGroup(std::string_view name);
    std::list<EntityGroup>& Groups() { return m_Groups; }

    /// Shows a pooled copy before it returns; without one, loads the asset and shows a new copy on a later frame.
    /// Raises an error when the id is shown or loading already, or the group does not exist.
    template <class Logic>
    void ShowEntity(int32_t entityId, std::string assetName, std::string_view groupName, std::any userData = {}) {
        const auto makeLogic = []() -> std::unique_ptr<EntityLogic> { return std::make_unique<Logic>(); };
        Show({entityId, std::move(assetName), RequireGroup(groupName), std::move(userData), typeid(Logic), makeLogic});
    }

    /// Hides it with all that is attached to it, or cancels its load, which then raises no event. Does nothing for an
    /// unknown id. The copy goes back to its pool at the end of the frame.
    void HideEntity(int32_t entityId);
    /// Loading ones too.
    void HideAllEntities();

    bool HasEntity(int32_t entityId) const { return m_Shown.contains(entityId); }
    bool IsLoadingEntity(int32_t entityId) const { return m_Loading.contains(entityId); }
    /// Null when the id is not shown.
    EntityLogic* GetEntity(int32_t entityId) const;
    /// The shown entities of a group, oldest first. The pointers are good to the end of the frame.
    std::vector<EntityLogic*> GetEntities(std::string_view groupName) const;

    /// Hangs one shown entity below the node at `parentPath` of another, or below its root when there is none.
    void AttachEntity(int32_t childId, int32_t parentId, std::string_view parentPath, const std::any& userData = {});

    std::shared_ptr<EntityFactory> Factory = std::make_shared<EntityFactory>();

private:
    struct Instance;
    struct ShowRequest {
        int32_t EntityId;
        std::string AssetName;
        EntityGroup& Group;
        std::any UserData;
        std::type_index LogicType;
        std::unique_ptr<EntityLogic> (*MakeLogic)();
    };

    void OnDestroy() override;
    EntityGroup& RequireGroup(std::string_view name);
    void Show(ShowRequest request);
    void StartLoading(ShowRequest request);
    void ShowLoaded(const ShowRequest& request, std::shared_ptr<Asset> asset);
    void ShowInstance(const ShowRequest& request, std::shared_ptr<Instance> instance);
    void ReportFailure(const ShowRequest& request, std::string errorMessage);
    template <class Event>
    void Report(const ShowRequest& request, Pooled<Event> event);
    static void Detach(EntityLogic& entity);
    void UpdateEntities(const FrameTime& time);
    void RecycleHidden();

    Engine& m_Engine;
    EventBus& m_Events;
    ObjectPools& m_Pools;
    ResourceManager& m_Resources;
    std::list<EntityGroup> m_Groups;
    /// In the order of showing. Hidden ones stay to the end of the frame, so that a walk by index survives any
    /// callback.
    std::vector<std::shared_ptr<Instance>> m_Instances;
    std::unordered_map<int32_t, EntityLogic*> m_Shown;
    std::unordered_map<int32_t, std::shared_ptr<ShowRequest>> m_Loading;  ///< A load holds its request weakly.
    Subscription m_Updates;
    Subscription m_Recycling;
};

}  // namespace tavro
