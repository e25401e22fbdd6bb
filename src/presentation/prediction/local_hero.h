#pragma once

#include <memory>

#include "fight/entities/components/c_transform2d.h"
#include "fight/entities/local_actor.h"

namespace tavro {

class GameView;
class HeroEntity;
class LocalPlayer;

/// Where a hero of the local player is drawn in a multiplayer fight: it follows the predicted ship, as the true hero
/// follows the true one. Make it with `make_shared`.
class LocalHero : public ILocalHero, public std::enable_shared_from_this<LocalHero> {
public:
    explicit LocalHero(HeroEntity& hero);

    /// Starts at the hero's position, and registers with the view of the running fight.
    void DoStart();
    void DoUpdate(LFloat deltaTime);
    void HandleHeroPos(LFloat deltaTime);

    /// Jumps to the hero's true position.
    void ForceCorrect();

    const CTransform2D& LocalTransform() const override { return m_Transform; }
    void DestroyLocal() override;

    const std::shared_ptr<HeroEntity> HeroData;
    std::shared_ptr<tavro::LocalPlayer> LocalPlayer;  ///< None until the ship's view has been shown.

private:
    void FindLocalPlayer();
    LVector2 RecentShipMovement() const;

    CTransform2D m_Transform;
    std::weak_ptr<GameView> m_View;
};

}  // namespace tavro
