/*
 * Shows an enemy entity on a pooled copy of its prefab, animated through a skeleton or, failing
 * that, an Animator. OnLink clears what the last enemy left, takes over the animation, starts the
 * one that fits the enemy's status and sets the drawing order. Each update then places the view or
 * lets it ride on a bone of its parent's view, and afterwards advances the animation, the overhead
 * panel and the damage flash. OnUnlink puts back the sorting order found on the prefab, which
 * SortingOrder may use as its base.
 */
#include "presentation/views/enemy_view.h"

#include <cmath>
#include <numbers>

#include "core/checked.h"
#include "core/lists.h"
#include "core/log.h"
#include "fight/entities/enemy_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "math/conversions.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/drawing/mesh.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/game_view.h"
#include "presentation/helpers/entity_view_helper.h"
#include "presentation/helpers/missing_content.h"
#include "presentation/views/view_effects.h"

namespace tavro {
namespace {

/// A lesser score is not worth a badge.
constexpr int32_t LeastShownScore = 2;

// Looks at the first AI stage: a StartActionId other than 0 wins over the head of ActionList. An
// id below FirstChooseActionId is the action itself. A higher one points to a row of choices, so
// FirstChooseActionId + 3 looks up ChooseId 3, and that row's first entry stands for the whole
// row. A missing row or an empty list gives no id.
std::optional<int32_t> OpeningActionId(const EnemyEntity& enemy) {
    if (!enemy.AiTypeInfo || enemy.AiTypeInfo->AiStageList.empty()) return std::nullopt;
    const AiStageInfo& stage = enemy.AiTypeInfo->AiStageList.front();
    if (stage.StartActionId == 0 && stage.ActionList.empty()) return std::nullopt;

    const int32_t actionId = stage.StartActionId != 0 ? stage.StartActionId : stage.ActionList.front();
    if (actionId < FirstChooseActionId) return actionId;

    const auto* const choice =
        FindBy(enemy.Info->ActionChooseInfoList, &ActionChooseInfo::ChooseId, actionId - FirstChooseActionId);
    if (!choice || choice->ActionList.empty()) return std::nullopt;
    return choice->ActionList.front().ActionId;
}

/// The part that a waiting enemy is likely to begin with, or null when its rows lead to none.
const ActionPartInfo* OpeningPart(const EnemyEntity& enemy) {
    const std::optional<int32_t> actionId = OpeningActionId(enemy);
    const ActionInfo* const action =
        actionId ? FindBy(enemy.Info->ActionInfoList, &ActionInfo::ActionId, *actionId) : nullptr;
    return action && !action->ActionPartInfoList.empty() ? &action->ActionPartInfoList.front() : nullptr;
}

std::string StageSkin(const EnemyEntity& enemy) {
    // The index is checked first because CurStageInfo is asked only for a stage that exists. An
    // empty name makes the caller leave the skin alone.
    const bool hasStage = enemy.AiTypeInfo && HasIndex(enemy.AiTypeInfo->AiStageList, enemy.CurStageIndex);
    return hasStage ? enemy.CurStageInfo().SkinName : "";
}

// Prefers the skeleton, then a mesh, then whatever renderer sits beside the animator. The result
// may be null, which the callers test for.
Renderer* MainRenderer(const Node& root, Skeleton* skeleton, const Animator* animator) {
    if (skeleton) return skeleton;
    if (auto* mesh = root.GetInChildren<MeshRenderer>()) return mesh;
    return animator ? animator->Owner().Get<Renderer>() : nullptr;
}

}  // namespace

EnemyEntity& EnemyView::EnemyData() const { return static_cast<EnemyEntity&>(*EntityData); }

void EnemyView::FindParts() {
    OperableView::FindParts();
    Node& root = GetNode();
    m_Figure = Figure(root.GetInChildren<Skeleton>(), root.Name);
    m_Animator = root.GetInChildren<Animator>();
    m_Renderer = MainRenderer(root, m_Figure.Get(), m_Animator);
    // Read while the parts are looked up, before OnLink overwrites the renderer's order.
    if (m_Renderer) m_OriginalSortingOrder = m_Renderer->SortingOrder;
    m_BoneFollower = root.Get<BoneFollower>();
    m_Panel = OverheadPanel::Find(root, GeneralState::STATE);
}

void EnemyView::OnLink() {
    const EnemyEntity& enemy = EnemyData();
    m_IsBindBone = false;
    LeaveBone();
    m_Parts->SetTurningPart(enemy.Info->RotateTransform);
    if (m_Panel) m_State.emplace(*m_Panel, BloodBarStyle::Hostile, /*showBuff=*/true);
    TakeOverAnimation();
    ShowPresentAction();
    // Needs m_State, which is made above; without it the call does nothing and the icons would not
    // be marked for refreshing.
    RefreshBuffIcon(*enemy.Attribute);
    if (m_Renderer) m_Renderer->SortingOrder = SortingOrder();
    UpdateByData(true, 0);
    ResetParticle();
}

void EnemyView::OnUnlink() {
    OperableView::OnUnlink();
    m_State.reset();
    if (m_Renderer) m_Renderer->SortingOrder = m_OriginalSortingOrder;
}

void EnemyView::TakeOverAnimation() {
    if (m_Figure) {
        m_Figure.TakeOver();
        if (m_EntityViewHelper) m_EntityViewHelper->InitHelper(m_Figure.Get());
        if (const std::string skin = StageSkin(EnemyData()); !skin.empty()) ChangeSkin(skin);
    } else if (m_Animator) {
        // The disabled animator is moved on by the Advance call in UpdateByData. Rewinding keeps
        // it from continuing where the copy's last enemy stopped.
        m_Animator->SetEnabled(false);
        m_Animator->Rewind();
    }
}

void EnemyView::ShowPresentAction() {
    const EnemyEntity& enemy = EnemyData();
    // A waiting enemy has its likely first pose shown, but that part's child operations are not
    // run yet.
    if (enemy.EnemyStatus == EnemyStatus::Wait) {
        if (const ActionPartInfo* part = OpeningPart(enemy)) SetAnimation(part->AnimationName);
    } else if (enemy.CurPartInfo) {
        SetAnimation(enemy.CurPartInfo->AnimationName);
        RunChildOperations(enemy.CurPartInfo->ChildOperateList);
    }
}

void EnemyView::SetAnimation(const std::string& name) {
    if (m_Figure) return m_Figure.Play(name);
    // The skeleton has been dealt with above. An animator is used only if the enemy's info asks
    // for it, and an empty name keeps the present clip.
    if (!m_Animator || !EnemyData().Info->UseAnimator || name.empty()) return;
    if (!m_Animator->HasClip(name)) return ReportMissingContent(EnemyData().PrefabName, "animation", name);
    m_Animator->Trigger(name);
}

// Enemies of one kind are drawn together, and neighbours among them in a settled order.
int32_t EnemyView::SortingOrder() const {
    const EnemyEntity& enemy = EnemyData();
    const bool hasOwnOrder = enemy.AiTypeInfo && enemy.AiTypeInfo->SetSortingOrder;
    const int32_t baseOrder = hasOwnOrder ? enemy.AiTypeInfo->SortingOrder : m_OriginalSortingOrder;
    // With a base of 2, an extra order of 3 and 17 entities this gives 2000 + 30 + 7 = 2037. The
    // extra order ends at 99, so the last two terms add up to 999 at most and never reach the next
    // base order. Counts that differ by ten share a last digit.
    return baseOrder * 1000 + World->ViewService->GetEnemyExtraOrder(enemy.EnemyId) * 10 + Group().EntityCount() % 10;
}

void EnemyView::UpdateByData(bool onShow, float elapseSeconds) {
    const EnemyView* const parent = ViewToRideOn();
    if (m_IsBindBone) {
        // The parent's view has gone back to its pool, and may be another enemy's next.
        if (!parent) LeaveBone();
    } else if (parent) {
        BindToBone(*parent);
    } else {
        Place(onShow, elapseSeconds);
    }

    m_Figure.Advance(elapseSeconds);
    if (m_Animator && m_Animator->Owner().IsActiveInScene()) m_Animator->Advance(elapseSeconds);
    if (m_State) UpdatePanel(*m_State);
    UpdateFlash();
}

// Answers the parent's view only for a sub-enemy that names a bone and has a parent. The cast
// gives null when the parent has no view at present or one of another kind.
const EnemyView* EnemyView::ViewToRideOn() const {
    const EnemyEntity& enemy = EnemyData();
    const bool ridesOnBone = enemy.IsSubEnemy && enemy.BindBone && !enemy.BindBone->empty() && enemy.ParentEnemy;
    return ridesOnBone ? dynamic_cast<const EnemyView*>(enemy.ParentEnemy->EntityView) : nullptr;
}

void EnemyView::BindToBone(const EnemyView& parent) {
    const EnemyEntity& enemy = EnemyData();
    // Set before the checks, so a failed binding is reported once per link and not at every
    // update.
    m_IsBindBone = true;
    if (!m_BoneFollower) {
        return Log::Error("{0} {1} 设置了绑定骨骼但不存在BoneFollower组件！", enemy.Info->EnemyId,
                          enemy.Info->EnemyName);
    }

    Skeleton* const skeleton = parent.SkeletonAnimation();
    if (!skeleton || !skeleton->FindBone(*enemy.BindBone)) {
        // Reported under the parent's prefab, since the bone is looked for in the parent's
        // skeleton.
        return ReportMissingContent(enemy.ParentEnemy->PrefabName, "bone", *enemy.BindBone);
    }
    m_BoneFollower->Target = skeleton;
    m_BoneFollower->BoneName = *enemy.BindBone;
    // Follows at once, so the view already sits on the bone in the update that binds it.
    m_BoneFollower->Follow();
}

void EnemyView::LeaveBone() {
    if (m_BoneFollower) m_BoneFollower->Target = {};
}

void EnemyView::Place(bool onShow, float elapseSeconds) {
    const EnemyEntity& enemy = EnemyData();
    const FightConfig& config = *enemy.FightConfig;
    const DamageShake shake{.Count = config.EnemyFlashShakeCount,
                            .Duration = config.EnemyFlashShakeDuration,
                            .Range = config.EnemyFlashShakeRange};
    // The shake is added to the target position, so it passes through the same smoothing as the
    // movement.
    SmoothTransform(enemy.Transform.Pos + shake.OffsetAt(enemy.DamageShakeTime), elapseSeconds, onShow);
    m_Parts->Turn(static_cast<float>(enemy.Transform.Deg.ToInt()));
}

void EnemyView::UpdatePanel(GeneralState& panel) const {
    const EnemyEntity& enemy = EnemyData();
    const CAttribute& attribute = *enemy.Attribute;
    // Hiding comes first, so a dead or ignored enemy shows no panel even when it would have a
    // score or be an elite.
    if (World->ViewService->HideBloodBar() || enemy.IsBeIgnored() || attribute.CurHp <= 0) {
        panel.SetVisible(false);
    } else if (enemy.Info->EnemyType == EnemyType::PvpProp) {
        panel.SetVisible(true);
        panel.SetBloodBar(attribute.MaxHp, enemy.CurHpByPlayerA, attribute.TotalArmor());
        // Both bars share one maximum, and each shows the points counted for one of the two
        // players.
        panel.SetBloodBar2(attribute.MaxHp, enemy.CurHpByPlayerB, attribute.TotalArmor());
    } else {
        const int32_t score = enemy.AiTypeInfo ? enemy.AiTypeInfo->ScoreMatchScore : 0;
        const bool showsScore = World->LevelSystem->IsScoreMatch() && score >= LeastShownScore;
        if (showsScore) panel.SetScoreMatchScore(score);
        // An ordinary enemy at full health shows no panel until it is hurt; an elite or one with a
        // shown score has it from the start.
        panel.SetVisible(showsScore || attribute.CurHp < attribute.MaxHp || enemy.Info->EnemyType == EnemyType::Elite);
        panel.SetBloodBar(attribute.MaxHp, attribute.CurHp, attribute.TotalArmor());
    }
    // Runs for hidden panels too, since all three branches lead here.
    panel.Update(enemy);
}

// It rises from nothing, and cuts off at its brightest.
void EnemyView::UpdateFlash() {
    const int32_t remainTime = EnemyData().Attribute->FlashRemainTime;
    if (remainTime < 1) return m_Figure.EndFlash();

    // With a duration of 10, a remaining time of 10 gives cos(90°) = 0, 5 gives about 0.71 and 1
    // about 0.99; at 0 the flash has already ended above.
    const float remaining =
        static_cast<float>(remainTime) / static_cast<float>(EnemyData().FightConfig->EnemyFlashDuration);
    const float intensity = std::cos(remaining * std::numbers::pi_v<float> / 2);
    m_Figure.Flash(ToVector3(m_GameView->FightConfig->EnemyFlashColor), intensity);
}

// An enemy whose prefab has no overhead panel has no m_State, and the call is then ignored.
void EnemyView::RefreshBuffIcon(CAttribute& cAttribute) {
    if (m_State) m_State->SetBuffDirty(cAttribute);
}

void EnemyView::ChangeStatePos(LVector2 pos) {
    if (m_State) m_State->SetPos(pos);
}

}  // namespace tavro
