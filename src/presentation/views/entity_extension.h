#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "fight/framework/records/enums/entity_enums.h"

namespace tavro {

class BaseEntity;
class EntityLogicView;
class EntityManager;

/// Shows and hides the views of a fight's entities. A view has the id of its entity.
class EntityExtension {
public:
    static constexpr std::string_view EntityGroupPlayer = "Player";
    static constexpr std::string_view EntityGroupBackground = "Background";
    static constexpr std::string_view EntityGroupHero = "Hero";
    static constexpr std::string_view EntityGroupEnemy = "Enemy";
    static constexpr std::string_view EntityGroupBullet = "Bullet";
    static constexpr std::string_view EntityGroupBulletSelf = "BulletSelf";
    static constexpr std::string_view EntityGroupBulletTeam = "BulletTeam";
    static constexpr std::string_view EntityGroupProp = "Prop";
    static constexpr std::string_view EntityGroupDragon = "Dragon";
    static constexpr std::string_view EntityGroupWingman = "Wingman";

    /// The type decides the prefab's folder, the view's class and its group; a type without views shows nothing.
    /// For a bullet, `logicData` must be that bullet, or an ArgumentError is raised.
    static void ShowEntity(EntityManager& entities, int32_t entityId, EntityType type, const std::string& prefabName,
                           BaseEntity* logicData);

    /// Shows a view under a serial id. It hides itself at once, and so waits in that group's pool for a later entity.
    static void FillPool(EntityManager& entities, EntityType type, const std::string& prefabName,
                         std::string_view groupName);

    static void HideEntity(EntityManager& entities, const EntityLogicView& view);

    /// -1, -2, -3 and so on, through the life of the process.
    static int32_t GenerateSerialId() { return --m_SerialId; }

    /// Null when no view is shown under that id.
    static EntityLogicView* GetGameEntity(const EntityManager& entities, int32_t entityId);

    static void AttachEntity(EntityManager& entities, const EntityLogicView& view, int32_t ownerId,
                             std::string_view parentTransformPath, const std::any& userData = {});

private:
    static inline int32_t m_SerialId = 0;
};

}  // namespace tavro
