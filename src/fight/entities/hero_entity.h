#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/entities/components/c_bounding_box.h"
#include "fight/entities/local_actor.h"
#include "fight/entities/team/hero_team_entity.h"
#include "fight/entities/team/scaled_model.h"
#include "fight/framework/records/enums/fight_enums.h"

namespace tavro {

/// One hero of a player's formation. It follows the ship in its slot, a little late and drifting a little.
class HeroEntity final : public HeroTeamEntity, public ILocalHero, public ScaledModel {
public:
    static constexpr const char* NORMAL_SKIN_NAME = "normal";
    /// The slot that sits on the ship and follows it exactly.
    static constexpr int32_t CenterSlot = 4;

    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    /// Destroys the hero; a revived one is a new entity.
    void DoDie() override;
    std::string Name() const override;
    int32_t InfoId() const override;
    bool IsBeIgnored() const override;
    void ListState(StateFields& fields) const override;

    const CTransform2D& LocalTransform() const override { return Transform; }
    void DestroyLocal() override {}
    AnimationStateType LocalAnimationState() const { return AnimationState; }

    tavro::HeroType HeroType() const;
    tavro::HeroGender HeroGender() const;

    /// Learns these skills, then those that the level's rules grant.
    void InitSkill(const std::vector<FightSkill>& skillList);
    /// A skill ball of this type has reached the hero.
    void TriggerUltraSkill(int32_t type);

    /// One tick of movement. With `init`, a hero that is free to move is put straight into its slot.
    void HandleHeroPos(bool init, LFloat deltaTime);
    /// False while stunned or fettered.
    bool CheckCanMove() const;
    /// From the ship to the hero's slot.
    LVector2 GetFormationOffset() const;

    /// Shows the animation and skin that the hero's row has for this skill part, if any.
    void SetSkillShow(int32_t skillId, int32_t skillPartId);
    /// `time` is in milliseconds.
    void SetCustomAnim(std::optional<std::string> name, int32_t time);
    void StartFlashShake();
    void LevelStartAnim() { m_StartScale = true; }

    // Set by the hero system before the start.
    int32_t HeroInfoId = 0;
    int32_t HeroIndex = 0;  ///< The formation slot, 1 to 6.
    std::shared_ptr<const tavro::FightHeroData> FightHeroData;

    CBoundingBox BoundingBox;
    const HeroInfo* Info = nullptr;
    int32_t PositionBulletId = 0;   ///< The bullet that carries the hero.
    int32_t MainHeroUltraType = 0;  ///< For a main hero: the hero type whose skill balls also reach it.
    LVector2 DecideShakeSpeed;      ///< The drift, per second.

    AnimationStateType AnimationState = AnimationStateType::Idle;
    std::optional<std::string> CustomAnimName;
    LFloat DamageShakeTime;  ///< Milliseconds left.

private:
    void AddBodyBox();
    void CreateDeathEffects();
    void AnnounceDeath();
    void HandleAnimation(LFloat deltaTime);

    // team/hero_movement.cpp
    LVector2 SlotOffset() const;
    void RideBullet();
    void Wander();
    void DecideWanderLeg();
    void FollowShip(LFloat deltaTime);
    void DecideDrift(LVector2 formationPoint);

    int32_t m_NextDecideShakeTick = 0;
    int32_t m_ConfuseMoveTime = 0;  ///< Ticks left of the wander leg.
    LVector2 m_ConfuseMoveSpeed;    ///< Per tick.

    // Milliseconds left.
    int32_t m_SkillAnimRemainTime = 0;
    int32_t m_SkinRemainTime = 0;
    int32_t m_CustomAnimRemainTime = 0;
};

}  // namespace tavro
