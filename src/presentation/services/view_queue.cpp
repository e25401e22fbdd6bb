/*
 * Collects requests for views during the ticks and shows them together afterwards. The vector
 * keeps the order and the map tells which ids still wait, so Remove only has to erase from the
 * map, and ShowRequested skips ids that it no longer finds there.
 */
#include "presentation/services/view_queue.h"

#include "app/game_entry.h"
#include "fight/framework/base_entity.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/views/entity_extension.h"

namespace tavro {

void ViewQueue::Request(BaseEntity& entity) {
    if (m_IsClosed) return;
    if (m_Waiting.try_emplace(entity.EntityId, &entity).second) m_Order.push_back(entity.EntityId);
}

void ViewQueue::Remove(const BaseEntity& entity) {
    if (m_IsClosed) return;
    GameEntry::Entity->HideEntity(entity.EntityId);
    m_Waiting.erase(entity.EntityId);
}

void ViewQueue::ShowRequested() {
    EntityManager& views = *GameEntry::Entity;
    for (size_t index = 0; index < m_Order.size(); ++index) {
        const int32_t id = m_Order[index];
        // Taken out before the checks, so that no entity pointer stays behind. An id requested,
        // removed and requested again is listed twice, but the second extract comes back empty.
        const auto waiting = m_Waiting.extract(id);
        if (waiting.empty() || views.HasEntity(id) || views.IsLoadingEntity(id)) continue;

        BaseEntity* entity = waiting.mapped();
        EntityExtension::ShowEntity(views, id, entity->EntityType, entity->PrefabName, entity);
    }
    m_Order.clear();
}

void ViewQueue::Close() {
    m_IsClosed = true;
    m_Order.clear();
    m_Waiting.clear();
}

}  // namespace tavro
