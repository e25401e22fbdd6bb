/*
 * Draws a player's ship at the position of either its entity or a prediction made from it. Linking
 * resets the wing, chooses that position source and runs a first update with `onShow` set. Later
 * updates move the node and refresh the shadow, the wing and the label from the same entity.
 * Unlinking releases the source, so an update may only run between the two.
 */
#include "presentation/views/player_view.h"

#include "fight/entities/game_player.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "presentation/game_view.h"
#include "presentation/prediction/local_player.h"
#include "presentation/views/view_effects.h"

namespace tavro {
namespace {

/// Behind every hero.
constexpr int32_t FirstWingOrder = -100;

}  // namespace

GamePlayer& PlayerView::PlayerData() const { return static_cast<GamePlayer&>(*EntityData); }

void PlayerView::FindParts() {
    Node& root = GetNode();
    m_Wing = Figure(root.GetInChildren<Skeleton>(), root.Name);
    m_Shadow = root.Find("main/shadow");
    if (WorldPanel* panel = OverheadPanel::Find(root, "PlayerLabel")) m_PlayerLabel.emplace(*panel);
}

void PlayerView::OnLink() {
    m_Wing.TakeOver();
    m_LastAnimationState = AnimationStateType::Idle;
    m_Wing.Play(ANIMATION_IDLE);
    ShowWing(m_GameView->IsShowWing);

    // This must come before the colour and the first update: the former reads `m_ShadowDancer`,
    // and the latter follows `LocalPlayer`, which is null until here.
    ChooseLocalPlayer();
    m_Wing.SetColor(Vector3(m_ShadowDancer ? 0 : 1));
    UpdateByData(true, 0);
}

void PlayerView::OnUnlink() {
    // The field is emptied before the call. Without a prediction it holds the entity itself, which
    // then receives `DestroyLocal`.
    if (const auto local = std::exchange(LocalPlayer, nullptr)) local->DestroyLocal();
}

void PlayerView::ChooseLocalPlayer() {
    const bool isPredicted = IsPredicted(PlayerData());
    // View 100003 is a copy if the game view already has a local player under id 3, so the ship
    // has to be linked before its copy.
    m_ShadowDancer = isPredicted && m_GameView->GetLocalPlayer(Id() - ShadowCopyIdOffset);
    if (isPredicted && !m_ShadowDancer) {
        // The member `LocalPlayer` hides the class of that name, hence the namespace.
        const auto prediction = std::make_shared<tavro::LocalPlayer>(PlayerData());
        prediction->DoStart();
        LocalPlayer = prediction;
    } else {
        LocalPlayer = std::static_pointer_cast<GamePlayer>(EntityData);
    }
}

void PlayerView::ShowWing(bool show) {
    if (m_Wing) m_Wing.Get()->Owner().SetActive(show);
}

bool PlayerView::ShowShadow() const { return !World->LevelSystem->IsPvp() && !m_ShadowDancer; }

void PlayerView::UpdateByData(bool onShow, float elapseSeconds) {
    const GamePlayer& player = PlayerData();
    if (player.IsDead) return Hide();

    SmoothTransform(LocalPlayer->LocalTransform().Pos, elapseSeconds, onShow);
    GetNode().Scale = Vector2((player.ReverseAttack ? -player.PrefabScale : player.PrefabScale).ToFloat());
    if (m_Shadow) m_Shadow->SetActive(ShowShadow());
    UpdateWing(elapseSeconds);
    if (m_PlayerLabel) m_PlayerLabel->Update(ShowShadow() && World->HeroSystem->GetPlayerCount() >= 2, player.PlayerId);
}

void PlayerView::UpdateWing(float elapseSeconds) {
    const GamePlayer& player = PlayerData();
    // The state is recorded even for a ship without a wing. Going from Idle to Left plays "left"
    // once, and later frames in Left don't restart it.
    const bool hasChanged = std::exchange(m_LastAnimationState, player.WingAnimationState) != player.WingAnimationState;
    if (hasChanged && player.WingId != 0) m_Wing.Play(LeanAnimation(player.WingAnimationState));

    m_Wing.SetAlpha(InvisibilityAlpha(player));
    // Player 2 gets -98 and its shadow copy -108, so the copy stays behind.
    m_Wing.SetSortingOrder(FirstWingOrder + player.PlayerId - (m_ShadowDancer ? ShadowCopyOrderOffset : 0));
    m_Wing.Advance(elapseSeconds);
}

}  // namespace tavro
