#pragma once

#include <array>

#include "fight/framework/base_system.h"
#include "fight/framework/ordered_list.h"
#include "fight/framework/records/enums/entity_enums.h"

namespace tavro {

class OBB;

/// Each tick, tests fixed pairs of box groups against each other and tells the acting box whom it touched.
class CollisionSystem final : public BaseSystem {
public:
    std::string_view ClassName() const override { return "CollisionSystem"; }
    void DoUpdate(LFloat deltaTime) override;

    /// Files the box last in its group, and gives the ticket that takes it out again. Group `None` is ignored.
    /// The box and its owner must stay in memory until the end of the tick in which it is removed.
    ListTicket AddOBB(CollisionGroup group, OBB& box);
    void RemoveOBB(CollisionGroup group, ListTicket ticket);

    /// In the order they were added.
    const OrderedList<OBB>& GetBoxes(CollisionGroup group) const;

private:
    static constexpr size_t GroupCount = static_cast<size_t>(CollisionGroup::AutoFightWarning) + 1;

    std::array<OrderedList<OBB>, GroupCount> m_Collision;
};

}  // namespace tavro
