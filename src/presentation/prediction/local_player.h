#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "fight/entities/components/c_transform2d.h"
#include "fight/entities/local_actor.h"
#include "fight/entities/team/ship_trail.h"

namespace tavro {

class GamePlayer;
class GameView;

/// Where the local player's ship is drawn in a multiplayer fight: it obeys a move without waiting for the server's
/// echo. It only reads the fight, and is not corrected until the level waits or ends. Make it with `make_shared`.
class LocalPlayer : public ILocalPlayer, public ShipTrail, public std::enable_shared_from_this<LocalPlayer> {
public:
    static constexpr int32_t LOCAL_PREVIEW_TICK = 5;  ///< How far ahead of the server's echo a move is shown.
    static constexpr int32_t SEND_INPUT_DISTANCE = 10;

    explicit LocalPlayer(GamePlayer& player);

    /// Starts at the ship's position, and registers with the view of the running fight.
    void DoStart();
    void DoUpdate(LFloat deltaTime);
    /// Takes a packed move target that was just sent to the server.
    void AddLocalInput(int64_t movePos);

    void SaveLastPos() { AddToTrail(m_Transform.Pos); }
    void HandleOperate(LFloat deltaTime);

    /// Jumps to the ship's true position.
    void ForceCorrect();
    /// Sends the ship after its prediction, once the two are `SEND_INPUT_DISTANCE` apart.
    void CheckSendInput();

    const CTransform2D& LocalTransform() const override { return m_Transform; }
    void DestroyLocal() override;

    const std::shared_ptr<GamePlayer> PlayerData;

private:
    LVector2 TargetOfThisTick() const;

    CTransform2D m_Transform;
    std::map<int32_t, int64_t> m_InputDic;  ///< Packed move targets, by the tick at which they are shown.
    std::weak_ptr<GameView> m_View;
};

}  // namespace tavro
