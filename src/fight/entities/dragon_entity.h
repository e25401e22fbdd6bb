#pragma once

#include <memory>
#include <string>

#include "fight/entities/team/charging_entity.h"

namespace tavro {

enum class DragonMoveStatus : int32_t { Check = 0, Move = 1, Wait = 2 };

/// A player's dragon. It lines up with a target, wanders around it, and casts its skill when its gauge is full and the
/// player asks. It cannot be targeted and takes no part in the state hash.
class DragonEntity final : public ChargingEntity {
public:
    static constexpr const char* NAME = "Dragon";

    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    std::string Name() const override { return NAME; }

    /// Casts the dragon skill, if the gauge is full.
    void TriggerSkill();
    bool CheckAutoCast() const { return CheckEnemyInRange(); }
    /// Shows the skill animation for `time` seconds.
    void PlayUltraAnim(LFloat time) { m_SkillAnimRemainTime = time; }

    /// The current target, or a new one when that is gone; null when there is none to be had.
    BaseEntity* GetTrackEntity();
    /// Flies toward (x, y), as seen from the player's side, for `time` seconds.
    void ForceMove(LFloat time, LFloat speed, LFloat x, LFloat y);
    /// Keeps to this station for the rest of the fight.
    void SetFixedPos(LVector2 pos, LFloat speed);

    /// Makes it a visitor: it flies in with a full gauge, fights for `duration` seconds, and flies out.
    void WingmanModeInit(LFloat duration);
    void StartLeaving();

    std::shared_ptr<const FightDragon> Data;  ///< Set by the ship before the start.

    int32_t DragonSkillId = 0;
    SkillPart* SkillMainPart = nullptr;  ///< The part that a cast starts, or null.

    bool NeedReverse = false;  ///< Its player plays from the top of the field.
    LFloat PrefabScale;        ///< -1 flips the model.
    DragonAnimationState AnimationState = DragonAnimationState::Normal;
    LVector2 DragonRandomRangeY;  ///< The band in which it wanders.
    bool IsEntering = false;
    bool IsLeaving = false;

private:
    bool HasSkillToCharge() const override { return DragonSkillId != 0; }

    void InitLook();
    void InitAttribute();
    void InitSkills();
    void HandleAnimation(LFloat deltaTime);
    void ExecuteInput();
    void CountDownVisit(LFloat deltaTime);

    // team/dragon_movement.cpp
    LVector2 PosBesideShip() const;
    void FlyIn(LFloat deltaTime);
    void FlyOut(LFloat deltaTime);
    void HandlePos(LFloat deltaTime);
    void LineUpWithTarget(LFloat deltaTime);
    void Wander(LFloat deltaTime);
    void DecideLeg();
    void FlyLeg(LFloat deltaTime);
    LVector2 WanderRangeX() const;

    int32_t m_TrackEntityId = 0;
    LVector2 m_TrackPos;     ///< Where the target was last seen.
    bool m_RandomX = false;  ///< Lined up, so free to wander sideways as well.

    DragonMoveStatus m_MoveStatus = DragonMoveStatus::Check;
    LFloat m_MoveDuration;
    LFloat m_MoveSpeed;
    LFloat m_WaitDuration;
    bool m_MoveDirectionY = false;  ///< Up.
    bool m_MoveDirectionX = false;  ///< Right.

    LFloat m_ForceMoveDuration;
    LFloat m_ForceMoveSpeed;
    LVector2 m_ForceMoveTarget;

    bool m_IsFixedPos = false;
    LVector2 m_FixedPos;
    LFloat m_FixedMoveSpeed;

    LFloat m_SkillAnimRemainTime;
    LFloat m_WingmanRemainTime;  ///< 0 for a dragon that stays.
};

}  // namespace tavro
