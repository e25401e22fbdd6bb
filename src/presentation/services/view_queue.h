#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "fight/framework/ref.h"

namespace tavro {

class BaseEntity;

/// Shows the views that a frame's ticks asked for once those are over, so that an entity that came and went within the
/// frame gets none.
class ViewQueue {
public:
    void Request(BaseEntity& entity);
    /// Hides the entity's view, or sees to it that it never appears.
    void Remove(const BaseEntity& entity);
    /// In the order of asking.
    void ShowRequested();

    /// From now on it does nothing. The rest of a tick may still run after its fight was shut down, when the ids of
    /// the views are already those of the next.
    void Close();

private:
    bool m_IsClosed = false;
    std::vector<int32_t> m_Order;  ///< Entity ids, those that have been removed since included.
    std::unordered_map<int32_t, Ref<BaseEntity>> m_Waiting;
};

}  // namespace tavro
