#pragma once

#include <memory>
#include <vector>

#include "fight/entities/components/c_bounding_box.h"
#include "fight/entities/local_actor.h"
#include "fight/entities/team/scaled_model.h"
#include "fight/entities/team/ship_trail.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

class AssistSkillerEntity;
class AutoFight;
class DragonEntity;
class HeroEntity;

/// A player's ship: the point that the player steers and the heroes follow. It has no attributes or skills itself.
class GamePlayer final : public BaseEntity, public ILocalPlayer, public ScaledModel, public ShipTrail {
public:
    /// The `PositionBulletId` of a ship or hero that no bullet carries.
    static constexpr int32_t NoBullet = -1;

    GamePlayer();
    ~GamePlayer() override;

    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    bool IsBeIgnored() const override { return false; }
    void ListState(StateFields& fields) const override;

    const CTransform2D& LocalTransform() const override { return Transform; }
    void DestroyLocal() override {}

    /// `data` may be null: the caster then has no assist skills.
    void CreateAssistSkiller(std::shared_ptr<const FightAssistSkill> data);
    /// Creates the dragon at once, except in a wingman level, where it is called in later.
    void InitDragon(std::shared_ptr<const FightDragon> data);
    /// Null when the player brought no dragon.
    DragonEntity* CreateDragon();
    /// Null when there is none.
    GamePlayer* GetPvpHostilePlayer() const;

    void SaveLastPos() { AddToTrail(Transform.Pos); }
    /// Takes the ship out of the player's hands until it reaches `target`. `speed` is a distance per tick.
    void SetForceMove(LVector2 target, LFloat speed);
    void StartRush(LFloat posX, LFloat deg);
    void LevelStartAnim();

    /// The point that a packed move asks for, kept within the ship's range, in whole units.
    LVector2 UnpackMoveTarget(int64_t movePos) const;
    /// How the ship's last move tilts it and its heroes: `Idle`, `Left` or `Right`.
    AnimationStateType GetLean() const;
    /// An offset as seen from the ship's own side of the field.
    LVector2 Facing(LVector2 offset) const { return ReverseAttack ? -offset : offset; }

    // Set by the hero system before the start.
    int32_t Uin = 0;
    bool IsAi = false;        ///< `AutoFight` writes its input from inside the simulation.
    bool IsAutoCoin = false;  ///< Collects with the special magnet.
    int32_t WingId = 0;

    const std::unique_ptr<tavro::AutoFight> AutoFight;
    CBoundingBox BoundingBox;
    std::shared_ptr<PlayerInput> Input;  ///< This tick's, shared with its frame. Never null.
    bool ReverseAttack = false;          ///< Plays from the top of the field.
    AnimationStateType WingAnimationState = AnimationStateType::Idle;
    int32_t PositionBulletId = 0;  ///< The bullet that the ship rides.
    LFloat AiStrongTime;           ///< Seconds for which a contested prop still emboldens the AI.
    LFloat RushDeg;

    Ref<AssistSkillerEntity> AssistSkiller;
    std::shared_ptr<const FightDragon> DragonData;
    Ref<DragonEntity> Dragon;

    // Kept by the hero system.
    std::vector<Ref<HeroEntity>> DeadHeroList;  ///< In order of death.
    int32_t FrontWingmanTypeId = 0;
    int32_t BackWingmanTypeId = 0;
    int32_t FrontWingmanId = 0;
    int32_t BackWingmanId = 0;

private:
    void StartAutoFight();
    void PlaceAtStart();
    void StartCompanion(BaseEntity& companion) const;
    void HandleAnimation() { WingAnimationState = GetLean(); }

    // team/player_movement.cpp
    void Move(LFloat deltaTime);
    void HandleForceMove();
    void RideBullet();
    void HandleOperate(LFloat deltaTime);
    LFloat SpeedUpInRushStage(LFloat deltaTime);
    void HandleRush(LFloat deltaTime);
    LFloat RushClimbSpeed() const;
    void MoveRushPoint(LFloat deltaTime);
    void HandleLevelWaiting(LFloat deltaTime);
    void Climb(LFloat deltaTime);
    void Hover(LFloat deltaTime);
    void JitterSideways(LFloat deltaTime);
    void HandleLevelEnd(LFloat deltaTime);
    LVector2 StartPosition() const;

    bool m_LevelStartAnim = false;     ///< The ship is on its way back to its start position.
    bool m_StartMoveToTarget = false;  ///< The opening flight has reached its height.
    bool m_ShakeBack = false;          ///< The hover is on its way down.

    bool m_IsForceMove = false;
    LVector2 m_ForceMoveTarget;
    LFloat m_ForceMoveSpeed;

    LFloat m_RushPointX;    ///< Where the ship drifts to during a rush.
    LFloat m_RushCurSpeed;  ///< Its speed in the rush stage.
};

}  // namespace tavro
