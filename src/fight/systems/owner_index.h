#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "core/error.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/services/game_state_service.h"

namespace tavro {

/// The store's live entities of one kind, grouped by player and by team, each group in the order of creation.
///
/// Asking the store's list for one player's heroes walks every hero, and with many players that walk, made for each
/// hero's cast, costs the square of their number. The groups are made anew from the store's list whenever it has
/// changed, so they answer exactly as that walk would, as long as an entity's player and team are set as soon as it
/// is made, and never change: where the rules are checked (TAVRO_CHECK_RULES), an answer raises an
/// InvalidOperationError when one has changed since its groups were made. A group lasts until the list next changes:
/// copy it for a walk that may add or remove.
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
        if (&list == m_List && list.Version() == m_Version) {
            RequireOwnersAsFiled(list);
            return *this;
        }
        m_List = &list;
        m_Version = list.Version();
        m_ByPlayer.clear();
        m_ByTeam.clear();
        m_Owners.clear();
        for (T* entity : list) {
            m_ByPlayer[entity->PlayerId].push_back(entity);
            m_ByTeam[entity->EntityTeam].push_back(entity);
#if defined(TAVRO_CHECK_RULES)
            m_Owners.emplace_back(entity->PlayerId, entity->EntityTeam);
#endif
        }
        return *this;
    }

    void RequireOwnersAsFiled([[maybe_unused]] const OrderedList<T>& list) const {
#if defined(TAVRO_CHECK_RULES)
        size_t index = 0;
        for (const T* entity : list) {
            if (m_Owners[index++] == std::pair(entity->PlayerId, entity->EntityTeam)) continue;
            throw InvalidOperationError("entity {0} has changed its player or team since it was grouped by them",
                                        entity->EntityId);
        }
#endif
    }

    mutable const OrderedList<T>* m_List = nullptr;
    mutable uint64_t m_Version = 0;
    mutable std::map<int32_t, std::vector<T*>> m_ByPlayer;
    mutable std::map<EntityTeam, std::vector<T*>> m_ByTeam;
    mutable std::vector<std::pair<int32_t, EntityTeam>> m_Owners;  ///< Of each entity, as grouped; where checked.
};

}  // namespace tavro
