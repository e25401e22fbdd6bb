#pragma once

#include <vector>

#include "fight/framework/base_entity.h"

namespace tavro {

/// One collision box of an entity. It turns with the entity's heading about its own centre; the centre does not swing
/// round the entity.
///
/// The operations that ask the owning component are defined in c_bounding_box.h, which is the header to include.
class OBB : public HashedState<OBB> {
public:
    /// A free box: only a centre and a size, which no component owns and no collision pass sees.
    OBB() = default;
    OBB(CBoundingBox& owner, LVector2 center, LVector2 halfSize);
    OBB(const OBB&) = delete;
    OBB& operator=(const OBB&) = delete;

    /// Whether the collision passes leave this box out: it has no size, or its component is switched off.
    inline bool IgnoreCheck() const;
    inline BaseEntity& Entity() const;
    inline const std::vector<int>& NoCheckIdList() const;
    const CTransform2D& Transform() const { return Entity().Transform; }
    LFloat Deg() const { return Transform().Deg; }

    LVector2 WorldCenter() const { return Transform().Pos + Center; }
    /// Of the circle round the box.
    LFloat Radius() const { return m_Radius; }
    /// The box's up axis, turned counter-clockwise by the heading.
    LVector2 Up() const {
        if (Deg() != m_TempUpDeg || m_TempUpDeg == LFloat::MinValue) RefreshUp();
        return m_TempUp;
    }

    void SetBox(LVector2 center, LVector2 halfSize);
    void SetBoxSize(LVector2 halfSize);

    /// Files the box with the collision system under both groups of its component, and takes it out again.
    void SystemAdd();
    void SystemRemove();

    void ListState(StateFields& fields) const;

    CBoundingBox* const BelongCBounding = nullptr;
    LVector2 Center;    ///< From the entity's position.
    LVector2 HalfSize;  ///< Change it only through `SetBox` or `SetBoxSize`. Mirrored scaling makes it negative.

private:
    void RefreshUp() const;

    LFloat m_Radius;
    bool m_NoSize = true;
    mutable LVector2 m_TempUp;
    mutable LFloat m_TempUpDeg = LFloat::MinValue;  ///< The heading that `m_TempUp` is for; the minimum for none yet.

    ListTicket m_GroupTicket = ListTicket::None;
    ListTicket m_Group2Ticket = ListTicket::None;
    Ref<BaseEntity> m_FiledEntity;  ///< An entity can be given boxes after its destruction, and those stay filed.
};

}  // namespace tavro
