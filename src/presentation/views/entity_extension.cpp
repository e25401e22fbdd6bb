/*
 * Turns an entity type into the three things that must match for a view to appear: the asset of
 * its prefab, the view class and the name of its group. A show for an entity of the fight and a
 * pool fill go through the same switch, and differ in the id, the group and the user data. A show
 * derives the group from the type, and for a bullet from its blur; a fill takes the group from its
 * caller. The other functions turn a view into the id that the manager works with, or an id into a
 * view.
 */
#include "presentation/views/entity_extension.h"

#include "app/utility/asset_utility.h"
#include "core/error.h"
#include "fight/entities/bullet_entity.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/views/background_view.h"
#include "presentation/views/bullet_view.h"
#include "presentation/views/dragon_view.h"
#include "presentation/views/enemy_view.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/player_view.h"
#include "presentation/views/prop_view.h"
#include "presentation/views/wingman_view.h"

namespace tavro {
namespace {

// What a request holds whichever view class is chosen. It owns neither the manager nor the
// characters of the group's name, so it must not outlive the call that builds it.
struct ViewRequest {
    // Moves the user data out, so a request is good for one call.
    template <class View>
    void ShowAs(std::string assetName) {
        Entities.ShowEntity<View>(Id, std::move(assetName), GroupName, std::move(UserData));
    }

    EntityManager& Entities;
    int32_t Id;
    std::string_view GroupName;
    std::any UserData{};
};

// A new type of view needs a case here and another in `GroupOf`; with this one alone it would be
// requested with an empty group name.
void Show(EntityType type, const std::string& prefabName, ViewRequest request) {
    switch (type) {
        case EntityType::Player: return request.ShowAs<PlayerView>(AssetUtility::GetPlayerAsset(prefabName));
        case EntityType::Background:
            return request.ShowAs<BackgroundView>(AssetUtility::GetBackgroundAsset(prefabName));
        case EntityType::Hero: return request.ShowAs<HeroView>(AssetUtility::GetHeroAsset(prefabName));
        case EntityType::Enemy: return request.ShowAs<EnemyView>(AssetUtility::GetEnemyAsset(prefabName));
        case EntityType::Bullet: return request.ShowAs<BulletView>(AssetUtility::GetBulletAsset(prefabName));
        case EntityType::Prop: return request.ShowAs<PropView>(AssetUtility::GetPropAsset(prefabName));
        case EntityType::Dragon: return request.ShowAs<DragonView>(AssetUtility::GetDragonAsset(prefabName));
        case EntityType::Wingman: return request.ShowAs<WingmanView>(AssetUtility::GetWingmanAsset(prefabName));
        default: return;
    }
}

// Faded copies stay faded, so each side's bullets have a pool of their own.
std::string_view BulletGroup(const BaseEntity* logicData) {
    // The cast gives null for a null pointer as well as for another class of entity, so both end
    // in the error.
    const auto* const bullet = dynamic_cast<const BulletEntity*>(logicData);
    if (!bullet) throw ArgumentError("the view of a bullet can only be shown for a bullet");
    switch (bullet->BlurBulletType) {
        case BulletEntity::BlurOwn: return EntityExtension::EntityGroupBulletSelf;
        case BulletEntity::BlurTeam: return EntityExtension::EntityGroupBulletTeam;
        default: return EntityExtension::EntityGroupBullet;
    }
}

std::string_view GroupOf(EntityType type, const BaseEntity* logicData) {
    switch (type) {
        case EntityType::Player: return EntityExtension::EntityGroupPlayer;
        case EntityType::Background: return EntityExtension::EntityGroupBackground;
        case EntityType::Hero: return EntityExtension::EntityGroupHero;
        case EntityType::Enemy: return EntityExtension::EntityGroupEnemy;
        case EntityType::Bullet: return BulletGroup(logicData);
        case EntityType::Prop: return EntityExtension::EntityGroupProp;
        case EntityType::Dragon: return EntityExtension::EntityGroupDragon;
        case EntityType::Wingman: return EntityExtension::EntityGroupWingman;
        default: return {};
    }
}

}  // namespace

void EntityExtension::ShowEntity(EntityManager& entities, int32_t entityId, EntityType type,
                                 const std::string& prefabName, BaseEntity* logicData) {
    // The braces are evaluated from left to right before `Show` is entered, so a wrong bullet
    // raises its error before the manager is asked for anything. The shared entity travels as user
    // data, where `EntityLogicView::FindEntity` may fall back on it.
    Show(type, prefabName, {entities, entityId, GroupOf(type, logicData), ShareEntity(logicData)});
}

void EntityExtension::FillPool(EntityManager& entities, EntityType type, const std::string& prefabName,
                               std::string_view groupName) {
    // No user data is given, and the id is negative, for which `EntityLogicView::FindEntity`
    // returns null; that is what makes the view hide itself.
    Show(type, prefabName, {entities, GenerateSerialId(), groupName});
}

void EntityExtension::HideEntity(EntityManager& entities, const EntityLogicView& view) {
    if (view.IsShown()) entities.HideEntity(view.Id());
}

EntityLogicView* EntityExtension::GetGameEntity(const EntityManager& entities, int32_t entityId) {
    // An id whose entity is of some other class gives null too.
    return dynamic_cast<EntityLogicView*>(entities.GetEntity(entityId));
}

void EntityExtension::AttachEntity(EntityManager& entities, const EntityLogicView& view, int32_t ownerId,
                                   std::string_view parentTransformPath, const std::any& userData) {
    entities.AttachEntity(view.Id(), ownerId, parentTransformPath, userData);
}

}  // namespace tavro
