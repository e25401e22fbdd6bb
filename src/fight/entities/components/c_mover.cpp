/*
 * Advances a transform by speed and acceleration while CanMove is set.
 */
#include "fight/entities/components/c_mover.h"

#include "core/checked.h"
#include "fight/framework/base_entity.h"

namespace tavro {

void CMover::DoStart() {
    CanMove = true;
    m_Speed = LVector2::zero;
}

void CMover::DoUpdate(LFloat deltaTime) {
    if (!CanMove) return;
    // Speed changes before position: from rest, with acceleration 10 and deltaTime 0.1, the first
    // update already moves by 0.1.
    m_Speed += m_Acceleration * deltaTime;
    Require(m_Transform, "the mover's transform").Pos += m_Speed * deltaTime;
}

WorldSystem& CMover::World() const { return *Entity->World; }

void CMover::ListState(StateFields& fields) const {
    fields.Add("CanMove", CanMove);
    fields.Add("m_Acceleration", m_Acceleration);
    fields.Add("m_Speed", m_Speed);
}

}  // namespace tavro
