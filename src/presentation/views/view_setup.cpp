/*
 * Prepares the engine and the entity manager for showing views. `SetUpViews` sets the sorting
 * layers, registers the behaviour types, installs the node factory and adds the entity groups. The
 * factory leaves the making of nodes to its base class and only adds an error to the log when that
 * yields none.
 */
#include "presentation/views/view_setup.h"

#include "core/log.h"
#include "platform/engine/engine.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/helpers/buff_view_helper.h"
#include "presentation/helpers/dragon_trail_helper.h"
#include "presentation/helpers/entity_view_helper.h"
#include "presentation/helpers/prefab_behaviours.h"
#include "presentation/views/entity_extension.h"

namespace tavro {
namespace {

/// Makes the nodes of views, and reports an asset that is no prefab.
class EntityHelper : public EntityFactory {
public:
    // The null is passed on after it is logged, so the caller still has to cope with a missing
    // node.
    Node* CreateInstance(const Asset& asset, EntityGroup& group) override {
        Node* const instance = EntityFactory::CreateInstance(asset, group);
        if (!instance) Log::Error("Entity instance is invalid.");
        return instance;
    }
};

void AddEntityGroups(EntityManager& entities) {
    // Nothing collects the group names by itself: a new group constant has to be added to this
    // list as well.
    for (const std::string_view name :
         {EntityExtension::EntityGroupBackground, EntityExtension::EntityGroupEnemy, EntityExtension::EntityGroupPlayer,
          EntityExtension::EntityGroupHero, EntityExtension::EntityGroupWingman, EntityExtension::EntityGroupDragon,
          EntityExtension::EntityGroupProp, EntityExtension::EntityGroupBulletTeam,
          EntityExtension::EntityGroupBulletSelf, EntityExtension::EntityGroupBullet}) {
        entities.AddGroup(std::string(name));
    }
}

// Prefabs name a behaviour by the string, not by the C++ type. When a class is renamed, its string
// has to stay, or the prefabs that use it no longer find it.
void RegisterViewBehaviours(BehaviourTypes& types) {
    types.Register<EntityViewHelper>("EntityViewHelper");
    types.Register<BuffViewHelper>("BuffViewHelper");
    types.Register<DelayActive>("DelayActive");
    types.Register<AnimatorHelper>("AnimatorHelper");
    types.Register<GameObjectRotationHelper>("GameObjectRotationHelper");
    types.Register<BulletShaderFrameHelper>("BulletShaderFrameHelper");
    types.Register<AirshipLand>("AirshipLand");
    types.Register<DragonTrailHelper>("DragonTrailHelper");
}

}  // namespace

void SetUpViews(Engine& engine, EntityManager& entities) {
    engine.SortingLayers = {"Background", "Default", "Enemy",  "BulletTeam", "BulletSelf",
                            "Hero",       "Prop",    "Bullet", "Effect"};
    RegisterViewBehaviours(engine.BehaviourTypes);
    entities.Factory = std::make_shared<EntityHelper>();
    AddEntityGroups(entities);
}

}  // namespace tavro
