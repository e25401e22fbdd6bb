#pragma once

#include "fight/entities/components/c_bounding_box.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

/// A pick-up, or an invisible trigger that drives the level. It scrolls down with the map and is got by touch, on
/// crossing a height, or as soon as it starts.
///
/// Its creator sets its row, ids, parameter and position, then starts it.
class PropEntity final : public BaseEntity {
public:
    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    void DoDestroy() override;

    /// Offers the prop to a player's ship or a magnet bullet. Anything else, and null, is ignored.
    void TriggerPropGet(BaseEntity* targetEntity);
    /// Runs the effect of the prop's type. True when that uses the prop up.
    bool PropGet(BaseEntity& targetEntity);

    /// Launches the prop: for `time` seconds it flies by itself instead of scrolling with the map.
    void SetMove(LVector2 speed, LVector2 acceleration, LFloat time);

    void ListState(StateFields& fields) const override;

    CBoundingBox BoundingBox;
    int PropId = 0;
    const PropInfo* Info = nullptr;
    int InstanceParameter = 0;     ///< Set where the prop is placed; what it means depends on the type.
    int LockPlayerId = 0;          ///< The player it was made for, or -1 for anyone.
    bool IsActive = false;         ///< False while a delayed prop waits.
    LFloat ContinuousGetProgress;  ///< Seconds of touch gathered by a prop that must be held.

private:
    bool NeedsContinuousTouch() const;
    /// Notes the touch when this prop must be held; false when it is got at once instead.
    bool UseContinuousCollisionGet(const BaseEntity& targetEntity);
    void UpdateContinuousCollisionGet(LFloat deltaTime);
    void TryConsumeProp(BaseEntity& targetEntity);

    void UpdateDelay(LFloat deltaTime);
    void CheckStartAttraction();
    void StartAttraction(int speed);
    void FlyToPlayer(LFloat deltaTime);
    void FlyLaunched(LFloat deltaTime);
    void ScrollWithMap(LFloat deltaTime);

    /// Coins and loot, which magnets and victory draw in.
    bool IsCollectable() const;
    BaseEntity* FirstPlayer() const;

    bool m_TrackPlayer = false;  ///< It flies toward the first player, whoever attracted it.
    int m_TrackPlayerSpeed = 0;  ///< Units per second.
    LFloat m_DelayActiveTime;    ///< Seconds left.

    bool m_IsMove = false;
    LVector2 m_MoveSpeed;
    LVector2 m_MoveAcceleration;
    LFloat m_MoveTime;  ///< Seconds left.

    int m_ContinuousGetTargetId = 0;
    bool m_ContinuousGetCollidingThisTick = false;
};

}  // namespace tavro
