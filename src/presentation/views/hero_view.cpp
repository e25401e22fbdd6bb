/*
 * Draws a hero with its shadow, overhead panel, flash and shake. The position comes from
 * `LocalHero`, which is either a prediction or the fight's own entity; the rest is read from the
 * entity. `OnLink` chooses between the two before its first `UpdateByData`, and each later update
 * places the hero again and starts an animation only when the state has changed. `OnUnlink` ends
 * the subscription, the panel's state and the local hero.
 */
#include "presentation/views/hero_view.h"

#include <cmath>
#include <numbers>

#include "app/game_entry.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "math/conversions.h"
#include "platform/framework/event_bus.h"
#include "presentation/fight_events.h"
#include "presentation/game_view.h"
#include "presentation/helpers/entity_view_helper.h"
#include "presentation/helpers/missing_content.h"
#include "presentation/prediction/local_hero.h"
#include "presentation/views/view_effects.h"

namespace tavro {
namespace {

constexpr float MixSeconds = 0.05f;
constexpr int32_t HeroBuffPosPage = 1;

}  // namespace

// Valid only while the view is linked; `EntityData` is null otherwise.
HeroEntity& HeroView::HeroData() const { return static_cast<HeroEntity&>(*EntityData); }

void HeroView::FindParts() {
    Node& root = GetNode();
    m_Figure = Figure(root.GetInChildren<Skeleton>(), root.Name);
    if (!m_Figure) ReportMissingContent(root.Name, "behaviour", "Skeleton");
    m_Shadow = root.Find("shadow");
    m_Panel = OverheadPanel::Find(root, GeneralState::STATE);
}

void HeroView::OnLink() {
    m_Figure.TakeOver(MixSeconds);
    // Matches the animation started next, so the update at the end of `OnLink` starts another only
    // if the hero is not idle.
    m_LastAnimationState = AnimationStateType::Idle;
    m_Figure.Play(ANIMATION_IDLE);

    // Must precede `FigureColor`, which reads `m_ShadowDancer`, and `UpdateByData`, which reads
    // `LocalHero`.
    ChooseLocalHero();
    // The handler captures this view and reads its entity, so `OnUnlink` has to cancel the
    // subscription before `EntityData` is dropped.
    m_FastForwardFinish = GameEntry::Event->Subscribe<FastForwardFinishArgs>(
        [this](const FastForwardFinishArgs&) { OnFastForwardFinish(); });
    if (m_Panel) m_State.emplace(*m_Panel, Allegiance(), /*showBuff=*/true).SetBuffPos(HeroBuffPosPage);
    // Does nothing until `m_State` exists, hence after the `emplace`.
    RefreshBuffIcon(HeroData().Attribute);
    if (m_EntityViewHelper) m_EntityViewHelper->InitHelper(m_Figure.Get());
    m_Figure.SetColor(FigureColor());
    UpdateByData(true, 0);
}

void HeroView::OnUnlink() {
    m_FastForwardFinish.Cancel();
    m_State.reset();
    // `DestroyLocal` is called on either kind of local hero, a prediction or the entity itself.
    // The member is already null by then.
    if (const auto local = std::exchange(LocalHero, nullptr)) local->DestroyLocal();
}

void HeroView::ChooseLocalHero() {
    const bool isPredicted = IsPredicted(HeroData());
    // A view with the id `ShadowCopyIdOffset` + 7 asks for local hero 7. If there is one, this
    // view is its shadow copy and follows the fight's entity, while the other view follows the
    // prediction.
    m_ShadowDancer = isPredicted && m_GameView->GetLocalHero(Id() - ShadowCopyIdOffset);
    if (isPredicted && !m_ShadowDancer) {
        const auto prediction = std::make_shared<tavro::LocalHero>(HeroData());
        prediction->DoStart();
        LocalHero = prediction;
    } else {
        LocalHero = std::static_pointer_cast<HeroEntity>(EntityData);
    }
}

BloodBarStyle HeroView::Allegiance() const {
    const ISimulatorService& simulator = *World->SimulatorService;
    // The player is compared before the team, so the player's own hero is never styled as a team
    // mate's.
    if (HeroData().PlayerId == simulator.LocalPlayerId) return BloodBarStyle::Own;
    return HeroData().EntityTeam == simulator.LocalTeam ? BloodBarStyle::TeamMate : BloodBarStyle::Hostile;
}

Vector3 HeroView::FigureColor() const {
    if (Allegiance() == BloodBarStyle::TeamMate) return ToVector3(HeroData().FightConfig->OtherPlayerColor);
    return Vector3(m_ShadowDancer ? 0 : 1);
}

void HeroView::UpdateByData(bool onShow, float elapseSeconds) {
    const HeroEntity& hero = HeroData();
    Place(onShow, elapseSeconds);
    m_Figure.SetSortingOrder(hero.HeroIndex - (m_ShadowDancer ? ShadowCopyOrderOffset : 0));
    if (m_Shadow) m_Shadow->SetActive(ShowShadow());
    if (m_State) UpdatePanel(*m_State);
    UpdateFlash();
    m_Figure.SetAlpha(InvisibilityAlpha(hero));
    // `exchange` stores the new state and returns the old one, so a change is acted on once. It
    // comes before `Advance`, so that a new animation already gets this frame's time.
    if (std::exchange(m_LastAnimationState, hero.AnimationState) != hero.AnimationState) SetAnimation();
    m_Figure.Advance(elapseSeconds);
}

void HeroView::Place(bool onShow, float elapseSeconds) {
    const HeroEntity& hero = HeroData();
    const FightConfig& config = *hero.FightConfig;
    const DamageShake shake{.Count = config.HeroFlashShakeCount,
                            .Duration = config.HeroFlashShakeDuration,
                            .Range = config.HeroFlashShakeRange};
    // The shake is added to the target, so it is smoothed along with the movement. At the show the
    // hero is placed without smoothing.
    SmoothTransform(LocalHero->LocalTransform().Pos + shake.OffsetAt(hero.DamageShakeTime), elapseSeconds, onShow);
    GetNode().Rotation = static_cast<float>(hero.Transform.Deg.ToInt());
    GetNode().Scale = Vector2(hero.PrefabScale.ToFloat());
}

// A hero stands on its player's wing, which casts the shadow while it is shown.
bool HeroView::ShowShadow() const {
    if (World->LevelSystem->IsPvp()) return false;
    const GamePlayer* const player = HeroData().BelongPlayer;
    const bool hasWing = player && player->WingId != 0;
    return !hasWing || !m_GameView->IsShowWing;
}

void HeroView::UpdatePanel(GeneralState& panel) const {
    const HeroEntity& hero = HeroData();
    const CAttribute& attribute = hero.Attribute;
    if (World->ViewService->HideBloodBar() || hero.IsDead || attribute.CurHp <= 0 || m_ShadowDancer) {
        panel.SetVisible(false);
    } else {
        // A hero at 100 of 100 without buff or energy has no panel; at 99 of 100 it has one.
        panel.SetVisible(attribute.CurHp < attribute.MaxHp || panel.HasBuff() || panel.HasEnergy());
        panel.SetBloodBar(attribute.MaxHp, attribute.CurHp, attribute.TotalArmor());
    }
    panel.Update(hero);
}

// Two and a half blinks, from dark to bright.
void HeroView::UpdateFlash() {
    const int32_t remainTime = HeroData().Attribute.FlashRemainTime;
    // Also reached when no flash is running, so the override goes in the first update after the
    // time is up.
    if (remainTime < 1 || m_ShadowDancer) return m_Figure.EndFlash();

    const float remaining =
        static_cast<float>(remainTime) / static_cast<float>(HeroData().FightConfig->HeroFlashDuration);
    // `remaining` falls from 1 to 0, so the cosine starts at 5 pi. With 1000 as the duration, 1000
    // left gives intensity 0, 800 gives 1, 600 gives 0, 400 gives 1 and 200 gives 0; it then rises
    // toward 1 until the flash ends.
    const float intensity = (std::cos(remaining * 5 * std::numbers::pi_v<float>) + 1) / 2;
    m_Figure.Flash(ToVector3(m_GameView->FightConfig->HeroFlashColor), intensity);
}

// A skill's animations arrive through `PlaySkillAnimation` instead.
void HeroView::SetAnimation() {
    const HeroEntity& hero = HeroData();
    const bool isCustom = hero.AnimationState == AnimationStateType::Custom;
    // A custom state without a name yields an empty one, which `Figure` skips, so the previous
    // animation goes on.
    m_Figure.Play(isCustom ? hero.CustomAnimName.value_or("") : LeanAnimation(hero.AnimationState));
}

void HeroView::OnFastForwardFinish() {
    // A skill's queue is left alone, because `SetAnimation` knows only the state and could not
    // rebuild it.
    if (HeroData().AnimationState == AnimationStateType::Skill) return;
    m_Figure.Stop();
    SetAnimation();
}

void HeroView::RefreshBuffIcon(CAttribute& cAttribute) {
    if (m_State) m_State->SetBuffDirty(cAttribute);
}

void HeroView::PlaySkillAnimation(const std::vector<AnimTimeInfo>& queue) {
    for (const AnimTimeInfo& item : queue) {
        // `AnimTime` is divided by a thousand: 1500 becomes an `EndTime` of 1.5.
        const Playback playback{.Loop = true, .EndTime = item.AnimTime / 1000.0};
        // Compares addresses, so a later item equal to the first is still appended. The first
        // replaces what is playing and the rest line up behind it; an empty queue changes nothing.
        if (&item == &queue.front()) {
            m_Figure.Play(item.AnimName, playback);
        } else {
            m_Figure.Append(item.AnimName, playback);
        }
    }
}

}  // namespace tavro
