#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fight/entities/components/c_attribute.h"
#include "fight/entities/components/c_bounding_box.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/records/enums/enemy_enums.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

/// `Choosing` until the current part of an action has started.
TAVRO_ENUM(ActionPartStatus, Choosing, Doing);

/// Any enemy: ordinary, elite, boss, block, skill ball, bait or contested prop. Its behaviour is data. Its AI type is a
/// list of stages; a stage runs actions in turn until its condition holds; an action is a list of timed parts, each of
/// which moves and turns the enemy and fires a skill and events.
class EnemyEntity final : public BaseEntity {
public:
    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    /// Gives the rewards and starts the die action; the enemy is destroyed when that ends.
    void DoDie() override;
    /// Removes the enemy and its sub-enemies, without a death.
    void DoDestroy() override;
    bool ShowEmitNumber() const override;
    CAttribute* GetAttribute() const override;
    bool IsBeIgnored() const override;
    bool IsBossEnemy() const override { return m_IsBoss; }
    bool AlwaysUpdateSkill() const override;
    void ListState(StateFields& fields) const override;

    bool UseParentAttribute() const { return IsSubEnemy && SubEnemyType == tavro::SubEnemyType::SameAttribute; }
    /// False while a control holds it; elites and bosses cannot be held. `confuse` is told whether confusion holds it.
    bool CheckCanMove(bool* confuse = nullptr) const;
    void StartFlashShake();

    const AiStageInfo& CurStageInfo() const;
    /// Refused while dead, and while berserk unless the stage allows it. Past the last stage it loops or escapes.
    void SwitchStage(int32_t stageIndex);
    void EndStage() { SwitchStage(CurStageIndex + 1); }
    // Requests that count only when the current stage ends that way. They are acted on in the enemy's own tick.
    void SwitchStageByEnemyDie(int32_t enemyId);
    void SwitchStageBySkill();
    void SwitchStageByParent();
    void AddEnergy(LFloat val);

    void ForceEndActionPart();
    /// The parts of an action, or of all the candidates of a choice group.
    std::vector<const ActionPartInfo*> GetActionPartByActionId(int32_t actionId) const;

    void EnterBerserk();
    bool IsInBerserk() const;
    /// Leaves the fight without giving rewards.
    void DoEscape();
    void NoticeBlockPass(int32_t blockIndex);
    /// Deals the hit to a sub-enemy's parent as real damage.
    void HurtParent(const Hit& hit);

    // Set by the enemy system before the start.
    int32_t EnemyId = 0;
    const EnemyInfo* Info = nullptr;
    int32_t AiTypeId = 0;
    int32_t CustomAttributeId = 0;  ///< 0 takes the row's template.
    bool NeedWait = false;          ///< Scrolls with the map, untouchable, until it reaches its born line.
    LFloat SkewBorn;                ///< Added to the born line.
    Ref<EnemyEntity> FollowEnemy;   ///< Its moves are added to this enemy's own.
    bool IsLoot = false;
    bool IsCreateByLevel = false;
    int32_t CreateBlockIndex = 0;  ///< -1 when no level block made it.
    int32_t PvpPropInfoId = 0;

    // The same, for a sub-enemy.
    bool IsSubEnemy = false;
    tavro::SubEnemyType SubEnemyType = tavro::SubEnemyType::Irrelevant;
    Ref<EnemyEntity> ParentEnemy;
    std::optional<std::string> BindBone;  ///< Of the parent's view.

    CBoundingBox BoundingBox;
    CAttribute* Attribute = &m_OwnAttribute;  ///< The parent's when `UseParentAttribute`. Never null.
    CSkiller Skiller;
    std::vector<Ref<EnemyEntity>> SubEnemyList;
    bool IgnoreDeadCount = false;  ///< Left out of the level's counts.

    const tavro::AiTypeInfo* AiTypeInfo = nullptr;  ///< Null for an enemy that could not start.
    tavro::EnemyStatus EnemyStatus = tavro::EnemyStatus::Wait;
    int32_t CurStageIndex = 0;
    LFloat CurEnergy;  ///< Gathered in this stage.
    int32_t CurNormalActionIndex = 0;
    const ActionInfo* CurActionInfo = nullptr;
    int32_t CurActionPartIndex = 0;
    const ActionPartInfo* CurPartInfo = nullptr;
    ActionPartStatus CurActionPartStatus = ActionPartStatus::Choosing;
    int32_t CurActionPartTime = 0;  ///< Milliseconds; stands still while the enemy cannot move.

    LVector2 LastPos;        ///< At the start of the tick.
    LFloat DamageShakeTime;  ///< Milliseconds left.
    LFloat BerserkTimeLeft;  ///< Seconds; `LFloat::MaxValue` while there is no countdown.
    // The hits that each side has still to land on a contested prop.
    LFloat CurHpByPlayerA;
    LFloat CurHpByPlayerB;

private:
    static constexpr int32_t NoAction = -1;
    static constexpr int32_t EndlessDuration = -1;

    // enemy_entity.cpp
    void InitHeading();
    void InitComponents();
    void InitAttribute();
    void CreateSubEnemies();
    bool HandleWait(LFloat deltaTime);
    void LeaveWait();
    void HandleFollow();

    // enemy/stages.cpp
    void SetStatus(tavro::EnemyStatus status);
    void EnterStatus(tavro::EnemyStatus status);
    void EnterStage(int32_t stageIndex);
    void SetStageSkill();
    bool StageEndsBy(StageSwitchType type) const;
    void HandleStage();
    void ApplyEnergyLogic(const EnergyLogicInfo& logic);
    void CheckActionPartEnd();
    bool IsPartOver() const;
    bool FinishAction();
    bool FinishNormalAction();
    bool TakeStageCondition();
    void RemoveForMissingAction();

    // enemy/action_choice.cpp
    void SetActionAndPart();
    void DecideAction();
    int32_t ActionIdOfStatus() const;
    int32_t ChooseFromGroup(int32_t groupActionId);
    ScratchList<int32_t> EligibleActions(const ActionChooseInfo& group) const;
    bool CheckActionChooseCondition(const ActionChooseCondition& condition) const;

    // enemy/action_parts.cpp
    void HandlePart(LFloat deltaTime);
    bool StartPart(const ActionPartInfo& part, LFloat deltaTime);
    void OperateChildren(const ActionPartInfo& part) const;
    void RunPart(const ActionPartInfo& part, LFloat deltaTime);
    void FirePartSkillIfDue(const ActionPartInfo& part);
    void HandleEvent(const ActionPartInfo& part);
    void FireEvent(const EnemyEventInfo& event);
    void ActivateBoss(int32_t bossViewId);

    // enemy/movement.cpp
    bool StartMove(const ActionPartInfo& part, LFloat deltaTime);
    bool AimAtTarget(const ActionPartInfo& part);
    void RememberHeroPos();
    void ReportIfEndless(const ActionPartInfo& part) const;
    LFloat EasedProgress(const ActionPartInfo& part) const;
    LFloat MapDrift(const ActionPartInfo& part) const;
    void Move(const ActionPartInfo& part, LFloat deltaTime);
    void MoveBySpeed(const ActionPartInfo& part, LFloat deltaTime);
    void MoveAfterHero(const ActionPartInfo& part, LFloat deltaTime);
    void MoveByBezier(const ActionPartInfo& part);
    void MoveByTweenSpeed(const ActionPartInfo& part, LFloat deltaTime);
    void MoveInCircle(const ActionPartInfo& part, LFloat deltaTime);
    void TrackHero(const ActionPartInfo& part, LFloat deltaTime);
    void SteerToward(LVector2 target, const ActionPartInfo& part, LFloat deltaTime);
    void MoveByDeg(const ActionPartInfo& part, LFloat deltaTime);
    void Turn(const ActionPartInfo& part, LFloat deltaTime);

    // enemy/berserk.cpp
    void HandleBerserk(LFloat deltaTime);

    // enemy/death.cpp
    bool HandleEscape();
    void AnnounceBossDeath();
    void ShowDeath();
    void RecordKill();
    void PassDeathToParent();
    void GiveRewards();
    bool CheckCanLoot() const;
    void LootCoin();
    void ScoreKill();
    void DeadCount();

    // enemy/pvp_prop.cpp
    void InitPvpProp();
    LFloat PvpPropTakeDamage(const Hit& hit);
    void CheckPvpPropDie();
    void EmboldenWinner(int32_t playerId);

    CAttribute m_OwnAttribute;
    bool m_IsBoss = false;
    LFloat m_RealBornPos;  ///< The y at which waiting ends.
    LFloat m_EscapePos;    ///< The y at which it has left the field.
    bool m_IsEscape = false;
    int32_t m_AssistPoint = 0;
    int32_t m_LootCoinCount = 0;

    // The stage
    int32_t m_MaxStageIndex = 0;
    int32_t m_StageRepeatCount = 0;  ///< Completed passes over its action list.
    LFloat m_StageLastTime;          ///< Seconds spent in its parts.
    std::vector<int32_t> m_StageSkillList;
    bool m_StageSwitchByEnemyDie = false;
    bool m_StageSwitchBySkill = false;
    bool m_StageSwitchByParent = false;

    // The action and its part
    bool m_DecideAction = false;  ///< The next tick chooses an action.
    int32_t m_CurActionId = 0;
    int32_t m_CurActionPartSkillTime = 0;  ///< Milliseconds; runs on while the enemy cannot move.
    bool m_HasTriggerSkill = false;
    std::vector<int32_t> m_DoneEventIndex;

    // Movement
    LVector2 m_CurSpeed;       ///< The displacement of the last completed tick.
    LVector2 m_MoveSpeed;      ///< Of `ByTarget` and `Keep`, per second.
    LVector2 m_TempFollowPos;  ///< Where `FollowEnemy` was last seen.
    LVector2 m_FollowHeroPos;
    LVector2 m_BezierStartPos;
    LVector2 m_CircularCenter;
    LFloat m_CircularRadius;
    LFloat m_CircularAngle;
    LFloat m_TrackSpeed;
    LFloat m_TrackTowardSpeed;
    LFloat m_ByDegSpeed;
};

}  // namespace tavro
