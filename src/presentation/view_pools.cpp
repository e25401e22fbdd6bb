/*
 * Picks the object pools whose names start with the entity manager's prefix and has them release
 * what is unused, leaving other pools alone.
 */
#include "presentation/view_pools.h"

#include "app/game_entry.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/object_pool.h"

namespace tavro {

void ReleaseUnusedViews() {
    const auto holdsViews = [](const ObjectPool& pool) { return pool.Name.starts_with(EntityManager::PoolNamePrefix); };
    for (ObjectPool* pool : GameEntry::ObjectPool->GetPools(holdsViews)) pool->ReleaseAllUnused();
}

}  // namespace tavro
