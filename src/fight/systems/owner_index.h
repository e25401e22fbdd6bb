#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/services/game_state_service.h"

namespace tavro {

/// The store's live entities of one kind, grouped by player and by team, each group in the order of creation.
///
/// Asking the store's list for one player's heroes walks every hero, and with many players that walk, made for each
/// hero's cast, costs the square of their number. The groups are made anew from the store's list whenever it has
/// changed, so they answer exactly as that walk would. An entity's player and team are set as soon as it is made, and
/// never change. A group lasts until the list next changes: copy it for a walk that may add or remove.
template <class T>
class OwnerIndex {
public:
    std::span<T* const> OfPlayer(const IGameStateService& store, int32_t playerId) const {
        return Find(Refreshed(store).m_ByPlayer, playerId);
    }
    std::span<T* const> OfTeam(const IGameStateService& store, EntityTeam team) const {
        return Find(Refreshed(store).m_ByTeam, team);
    }
    /// The first of the player's, or null.
    T* FirstOfPlayer(const IGameStateService& store, int32_t playerId) const {
        const auto group = OfPlayer(store, playerId);
        return group.empty() ? nullptr : group.front();
    }

private:
    template <class Key>
    static std::span<T* const> Find(const std::map<Key, std::vector<T*>>& groups, Key key) {
        const auto group = groups.find(key);
        return group != groups.end() ? std::span<T* const>(group->second) : std::span<T* const>();
    }

    const OwnerIndex& Refreshed(const IGameStateService& store) const {
        const OrderedList<T>& list = store.GetEntities<T>();
        if (&list == m_List && list.Version() == m_Version) return *this;
        m_List = &list;
        m_Version = list.Version();
        m_ByPlayer.clear();
        m_ByTeam.clear();
        for (T* entity : list) {
            m_ByPlayer[entity->PlayerId].push_back(entity);
            m_ByTeam[entity->EntityTeam].push_back(entity);
        }
        return *this;
    }

    mutable const OrderedList<T>* m_List = nullptr;
    mutable uint64_t m_Version = 0;
    mutable std::map<int32_t, std::vector<T*>> m_ByPlayer;
    mutable std::map<EntityTeam, std::vector<T*>> m_ByTeam;
};

}  // namespace tavro
