#pragma once

#include <algorithm>

#include "core/prefetch.h"
#include "fight/framework/services/game_state_service.h"
#include "fight/framework/snapshot.h"
#include "math/lfloat.h"

// Walks over the store's entities of one kind, all in the order of creation.

namespace tavro {

/// The entities as they are now, for a walk during which some may come or go. One that goes is still in the copy.
template <class T>
ScratchList<T*> AllEntities(const IGameStateService& store) {
    return Snapshot(store.GetEntities<T>());
}

template <class T>
ScratchList<T*> SelectEntities(const IGameStateService& store, const auto& matches) {
    ScratchList<T*> selected;
    for (T* entity : store.GetEntities<T>()) {
        if (matches(*entity)) selected.push_back(entity);
    }
    return selected;
}

/// The first match, or null.
template <class T>
T* FindEntity(const IGameStateService& store, const auto& matches) {
    for (T* entity : store.GetEntities<T>()) {
        if (matches(*entity)) return entity;
    }
    return nullptr;
}

template <class T>
int CountEntities(const IGameStateService& store, const auto& matches) {
    const auto& entities = store.GetEntities<T>();
    return static_cast<int>(
        std::count_if(entities.begin(), entities.end(), [&](T* entity) { return matches(*entity); }));
}

/// An entity made during the walk waits for the next tick, and one destroyed during it is still updated this once.
/// Each is asked for a few entities ahead: with many players, few of them are still in the cache since the last tick.
template <class T>
void UpdateEntities(const IGameStateService& store, LFloat deltaTime) {
    constexpr size_t ahead = 4;
    const auto entities = AllEntities<T>(store);
    for (size_t index = 0; index < entities.size(); ++index) {
        if (index + ahead < entities.size()) Prefetch(entities[index + ahead]);
        entities[index]->DoUpdate(deltaTime);
    }
}

}  // namespace tavro
