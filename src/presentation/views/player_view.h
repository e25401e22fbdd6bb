#pragma once

#include <memory>
#include <optional>

#include "presentation/panels/player_label.h"
#include "presentation/views/entity_logic_view.h"
#include "presentation/views/figure.h"

namespace tavro {

class GamePlayer;
class ILocalPlayer;

/// A player's ship: a wing, a drop shadow and the player's number, any of which its prefab may lack.
class PlayerView final : public EntityLogicView {
public:
    PlayerView() : EntityLogicView(EntityType::Player, 0.3f) {}

    void ShowWing(bool show);

    /// Whose position it shows: the ship itself, or its prediction. Null while it is hidden.
    std::shared_ptr<ILocalPlayer> LocalPlayer;

private:
    void FindParts() override;
    void OnLink() override;
    void UpdateByData(bool onShow, float elapseSeconds) override;
    void OnUnlink() override;

    GamePlayer& PlayerData() const;
    void ChooseLocalPlayer();
    bool ShowShadow() const;
    void UpdateWing(float elapseSeconds);

    Figure m_Wing;
    Node* m_Shadow = nullptr;
    std::optional<PlayerLabel> m_PlayerLabel;

    bool m_ShadowDancer = false;  ///< It is a shadow copy.
    AnimationStateType m_LastAnimationState = AnimationStateType::Idle;
};

}  // namespace tavro
