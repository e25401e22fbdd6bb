/*
 * Drives an entity's components through its own start, update and destruction, and tells the view
 * service and the store about the first and last of these. The registered components fill the
 * front of a fixed array, and the loops stop at `m_ComponentCount`. The typed overloads of
 * registration also cache a pointer, which the getters return without a search.
 */
#include "fight/framework/base_entity.h"

#include <algorithm>

#include "core/checked.h"
#include "core/error.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/components/c_bounding_box.h"
#include "fight/entities/components/c_mover.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/framework/service_container.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"

namespace tavro {

// An override that wants the entity counted under another's id must set `StatisticId` after
// calling this, or it is overwritten here.
void BaseEntity::DoStart() {
    StatisticId = EntityId;
    if (HasView) World->ViewService->RequestAddView(*this);
    for (size_t i = 0; i < m_ComponentCount; ++i) m_Components[i]->DoStart();
}

void BaseEntity::DoUpdate(LFloat deltaTime) {
    // The later components still update after an earlier one has destroyed the entity.
    for (size_t i = 0; i < m_ComponentCount; ++i) m_Components[i]->DoUpdate(deltaTime);
}

// The flag goes up first, so whatever the components and services call back into already sees a
// destroyed entity. The store comes last, once the components and the view are done with it.
void BaseEntity::DoDestroy() {
    IsDestroyed = true;
    for (size_t i = 0; i < m_ComponentCount; ++i) m_Components[i]->DoDestroy();
    if (HasView) World->ViewService->RemoveView(*this);
    World->GameStateService->DestroyEntity(*this);
}

void BaseEntity::RegisterComponent(Component& component) {
    // Tested before `BindRef`, so a refused component is neither bound nor stored.
    if (m_ComponentCount == MaxComponents) {
        throw InvalidOperationError("entity {0} already has {1} components", EntityId, MaxComponents);
    }
    component.BindRef(*this);
    m_Components[m_ComponentCount++] = &component;
}

void BaseEntity::RegisterComponent(CAttribute& component) {
    // The cast selects the overload for plain components; without it this function would call
    // itself without end. Registering a second component of the same kind moves the cached pointer
    // to it, while both keep running.
    RegisterComponent(static_cast<Component&>(component));
    m_CachedAttribute = &component;
}

void BaseEntity::RegisterComponent(CSkiller& component) {
    RegisterComponent(static_cast<Component&>(component));
    m_CachedSkiller = &component;
}

void BaseEntity::RegisterComponent(CMover& component) {
    RegisterComponent(static_cast<Component&>(component));
    m_CachedMover = &component;
}

void BaseEntity::RegisterComponent(CBoundingBox& component) {
    RegisterComponent(static_cast<Component&>(component));
    m_CachedBoundingBox = &component;
}

void BaseEntity::UnregisterComponent(Component& component) {
    const auto end = m_Components.begin() + m_ComponentCount;
    if (const auto found = std::find(m_Components.begin(), end, &component); found != end) {
        // Closes the gap without changing the order of the rest: removing B from A, B, C leaves A,
        // C and a count of 2.
        std::shift_left(found, end, 1);
        --m_ComponentCount;
    }

    // The parameter is only known as a `Component`, so its kind is found at run time. A cached
    // pointer left behind would let the getters hand out a component that no longer runs.
    if (dynamic_cast<CAttribute*>(&component)) m_CachedAttribute = nullptr;
    if (dynamic_cast<CSkiller*>(&component)) m_CachedSkiller = nullptr;
    if (dynamic_cast<CMover*>(&component)) m_CachedMover = nullptr;
    if (dynamic_cast<CBoundingBox*>(&component)) m_CachedBoundingBox = nullptr;
}

std::shared_ptr<void> KeepAlive(BaseEntity& entity) {
    // Members are destroyed in reverse order, so the `Ref` lets go of the entity before the
    // services may be freed.
    struct Hold {
        std::shared_ptr<IServiceContainer> Fight;
        Ref<BaseEntity> Entity;
    };
    IServiceContainer& services = Require(Require(entity.World, "the entity's world").ServiceContainer, "its services");
    return std::make_shared<Hold>(Hold{services.shared_from_this(), &entity});
}

}  // namespace tavro
