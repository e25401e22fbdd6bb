/*
 * Keeps a box's derived values in step with its size and heading, and files the box with the
 * collision system. The radius and the no-size flag are computed when the size is set, the up axis
 * only when Up finds that the heading has changed.
 */
#include "fight/entities/components/c_bounding_box.h"
#include "fight/framework/world_system.h"
#include "fight/systems/collision_system.h"
#include "math/lmath.h"

namespace tavro {

OBB::OBB(CBoundingBox& owner, LVector2 center, LVector2 halfSize) : BelongCBounding(&owner) {
    SetBox(center, halfSize);
}

void OBB::SetBox(LVector2 center, LVector2 halfSize) {
    Center = center;
    SetBoxSize(halfSize);
}

void OBB::SetBoxSize(LVector2 halfSize) {
    HalfSize = halfSize;
    // Half sizes (3, 4) give a radius of 5. A box with just one side of zero still counts as
    // having a size.
    m_Radius = halfSize.magnitude();
    m_NoSize = halfSize == LVector2::zero;
}

void OBB::RefreshUp() const {
    const LFloat radians = LMath::ToRadians(Deg());
    m_TempUpDeg = Deg();
    // Heading 0 gives (0, 1) and heading 90 gives (-1, 0).
    m_TempUp = {-LMath::Sin(radians), LMath::Cos(radians)};
}

void OBB::SystemAdd() {
    CollisionSystem& collision = *Entity().World->CollisionSystem;
    m_GroupTicket = collision.AddOBB(BelongCBounding->Group, *this);
    m_Group2Ticket = collision.AddOBB(BelongCBounding->Group2, *this);
    m_FiledEntity = &Entity();
}

void OBB::SystemRemove() {
    CollisionSystem& collision = *Entity().World->CollisionSystem;
    // Each ticket is handed back with the group's present value, so Group and Group2 must not
    // change while the box is filed.
    collision.RemoveOBB(BelongCBounding->Group, m_GroupTicket);
    collision.RemoveOBB(BelongCBounding->Group2, m_Group2Ticket);
    m_FiledEntity = nullptr;
}

void OBB::ListState(StateFields& fields) const {
    fields.Add("Center", Center);
    fields.Add("HalfSize", HalfSize);
}

}  // namespace tavro
