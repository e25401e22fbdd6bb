#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/lists.h"
#include "fight/entities/components/obb.h"

namespace tavro {

/// The collision boxes of an entity, the groups they are filed under and what happens when one touches something.
///
/// A box never moves in memory, and a removed one lasts at least to the end of the tick: the collision pass in whose
/// callback it was removed goes on reading it.
class CBoundingBox final : public Component, public HashedState<CBoundingBox> {
public:
    void DoStart() override { NoNeed = false; }
    void DoDestroy() override;

    /// Also switches the component on. The groups must be set first.
    void AddBox(LVector2 center, LVector2 halfSize);
    void RemoveAllBox();
    /// Mirrors the centres from left to right.
    void ReverseBox();

    int BoxCount() const { return (m_InlineBoxListed ? 1 : 0) + static_cast<int>(m_HeapBoxes.size()); }
    bool HasBox() const { return BoxCount() > 0; }
    /// Both log an error and give null when there is no such box.
    OBB* GetFirstBox();
    OBB* GetBoxByIndex(int index);
    /// In the order they were added.
    ScratchList<const OBB*> GetAllBox() const;
    /// (0, 0) when there is no box, as after the entity's destruction.
    LVector2 FirstBoxCenter() const { return HasBox() ? BoxAt(0).Center : LVector2(); }

    bool IsNoCheckId(int entityId) const { return Contains(NoCheckIdList, entityId); }
    /// One of the boxes touched that entity.
    void BoundingTrigger(BaseEntity& targetEntity) const {
        if (TriggerEvent) TriggerEvent(targetEntity);
    }

    LFloat Deg() const { return Entity->Transform.Deg; }
    void ListState(StateFields& fields) const;

    CollisionGroup Group = CollisionGroup::None;
    CollisionGroup Group2 = CollisionGroup::None;
    bool NoNeed = false;             ///< Switched off: the collision passes ignore all the boxes.
    std::vector<int> NoCheckIdList;  ///< The entities that these boxes do not collide with.
    std::function<void(BaseEntity&)> TriggerEvent;

private:
    const OBB& BoxAt(int index) const;
    OBB& BoxAt(int index) { return const_cast<OBB&>(std::as_const(*this).BoxAt(index)); }
    void RetireHeapBoxes();

    // A bullet has one box for life, so the first box ever added is kept in place and costs no allocation.
    bool m_InlineBoxListed = false;
    std::optional<OBB> m_InlineBox;
    std::vector<std::unique_ptr<OBB>> m_HeapBoxes;

    std::vector<std::unique_ptr<OBB>> m_RetiredBoxes;
    int m_RetiredTick = 0;  ///< The tick in which those were removed.
};

inline const OBB& CBoundingBox::BoxAt(int index) const {
    if (!m_InlineBoxListed) return *m_HeapBoxes[static_cast<size_t>(index)];
    return index == 0 ? *m_InlineBox : *m_HeapBoxes[static_cast<size_t>(index - 1)];
}

inline bool OBB::IgnoreCheck() const { return BelongCBounding->NoNeed || m_NoSize; }
inline BaseEntity& OBB::Entity() const { return *BelongCBounding->Entity; }
inline const std::vector<int>& OBB::NoCheckIdList() const { return BelongCBounding->NoCheckIdList; }

}  // namespace tavro
