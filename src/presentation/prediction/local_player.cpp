/*
 * Predicts the ship's movement from the player's own input. `AddLocalInput` files a packed target
 * under a future tick, and `DoUpdate` moves towards the target filed for the current one. Before
 * the position changes, the old one goes into the trail, from which the heroes derive their steps.
 * `CheckSendInput` works the other way and turns the prediction into an input for the fight.
 */
#include "presentation/prediction/local_player.h"

#include <algorithm>

#include "app/game_entry.h"
#include "core/integer.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "presentation/fight_component.h"
#include "presentation/game_view.h"
#include "presentation/prediction/force_correct.h"

namespace tavro {

LocalPlayer::LocalPlayer(GamePlayer& player) : PlayerData(ShareEntity(&player)) {}

void LocalPlayer::DoStart() {
    m_Transform = CTransform2D(PlayerData->Transform.Pos);
    SaveLastPos();
    m_View = GameEntry::Fight->GameView;
    if (const auto view = m_View.lock()) view->SetLocalPlayer(PlayerData->EntityId, shared_from_this());
}

void LocalPlayer::DestroyLocal() {
    if (const auto view = m_View.lock()) view->RemoveLocalPlayer(PlayerData->EntityId);
}

void LocalPlayer::AddLocalInput(int64_t movePos) {
    const WorldSystem& world = *PlayerData->World;
    const int32_t pingTicks = SafeDiv(world.SimulatorService->PingVal(), world.ConstStateService->UpdateDeltaTime);
    // With a ping of 12 ticks the move is shown 7 ticks from now; with 5 or fewer it is filed
    // under the current tick. A second move for the same tick replaces the first.
    m_InputDic[world.Tick + std::max(0, pingTicks - LOCAL_PREVIEW_TICK)] = movePos;
}

void LocalPlayer::DoUpdate(LFloat deltaTime) {
    const LevelSystem& level = *PlayerData->World->LevelSystem;
    // While the level waits or has ended, the prediction is dropped for the true position. The
    // trail is still fed first, so that it has no gap.
    if (level.IsLevelWaiting() || level.IsLevelEnd) {
        SaveLastPos();
        m_Transform.Pos = PlayerData->Transform.Pos;
    } else {
        HandleOperate(deltaTime);
    }
}

void LocalPlayer::HandleOperate(LFloat deltaTime) {
    const WorldSystem& world = *PlayerData->World;
    if (!world.HeroSystem->CheckPlayerCanMove(PlayerData->PlayerId)) return;

    // Must come before the move: the difference between the new position and the last entry is
    // this tick's step.
    SaveLastPos();
    const LVector2 target = TargetOfThisTick();
    if (target != m_Transform.Pos) m_Transform.MoveTo(target, PlayerData->FightConfig->HeroSpeed * deltaTime);
    // Clears this tick's move, and also older ones left behind by ticks in which the ship could
    // not move. It has to follow the lookup in `TargetOfThisTick`.
    m_InputDic.erase(m_InputDic.begin(), m_InputDic.upper_bound(world.Tick));
}

LVector2 LocalPlayer::TargetOfThisTick() const {
    const WorldSystem& world = *PlayerData->World;
    const auto move = m_InputDic.find(world.Tick);
    if (move != m_InputDic.end() && world.HeroSystem->GetAllowOperate()) {
        return PlayerData->UnpackMoveTarget(move->second);
    }
    // Without a usable move the target is the position in whole numbers, so the ship settles on
    // those instead of resting at a fraction.
    return {LFloat(m_Transform.Pos.x.ToInt()), LFloat(m_Transform.Pos.y.ToInt())};
}

void LocalPlayer::ForceCorrect() { ForceCorrectTo(*PlayerData, m_Transform); }

void LocalPlayer::CheckSendInput() {
    const LVector2 predicted = m_Transform.Pos;
    if ((predicted - PlayerData->Transform.Pos).magnitude() < LFloat(SEND_INPUT_DISTANCE)) return;

    // Both coordinates travel in one number: x = 3 and y = 4 give 3 * `InputRange` + 4.
    const LFloat movePos = predicted.x * IInputService::InputRange + predicted.y;
    PlayerData->World->InputService->AddInput(OperateType::Move, movePos, /*isAuto=*/false);
}

}  // namespace tavro
