#pragma once

#include "fight/framework/component.h"
#include "fight/framework/state_fields.h"
#include "math/lvector2.h"

namespace tavro {

class CTransform2D;
class WorldSystem;

/// Moves a transform by a speed and an acceleration, both per second.
class CMover final : public Component, public HashedState<CMover> {
public:
    /// Switches the mover on and clears its speed; the acceleration stays.
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;

    /// Needed before the first update: registering the component does not set it.
    void SetTransform(CTransform2D& transform2D) { m_Transform = &transform2D; }

    LVector2 GetSpeed() const { return m_Speed; }
    void SetSpeed(LVector2 val) { m_Speed = val; }
    void SetSpeedX(LFloat val) { m_Speed.x = val; }
    void SetSpeedY(LFloat val) { m_Speed.y = val; }
    void AddSpeed(LVector2 val) { m_Speed += val; }

    LVector2 GetAcceleration() const { return m_Acceleration; }
    void SetAcceleration(LVector2 val) { m_Acceleration = val; }
    void SetAccelerationX(LFloat val) { m_Acceleration.x = val; }
    void SetAccelerationY(LFloat val) { m_Acceleration.y = val; }

    WorldSystem& World() const;
    void ListState(StateFields& fields) const;

    bool CanMove = false;

private:
    LVector2 m_Speed;
    LVector2 m_Acceleration;
    CTransform2D* m_Transform = nullptr;
};

}  // namespace tavro
