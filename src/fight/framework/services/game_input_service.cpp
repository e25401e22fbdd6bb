#include "fight/framework/services/game_input_service.h"

#include <utility>

#include "core/checked.h"
#include "core/error.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"

namespace tavro {
namespace {

/// The first input of that player, whatever tick it claims to be for, or else an empty one.
std::shared_ptr<PlayerInput> InputFor(int32_t playerId, const ServerFrame& frame) {
    for (const auto& input : frame.Inputs) {
        if (Require(input, "an input of a frame").PlayerIndex == playerId) return input;
    }
    return std::make_shared<PlayerInput>(PlayerInput{.Tick = frame.Tick});
}

}  // namespace

GameInputService::GameInputService()
    : m_CurInput(std::make_shared<PlayerInput>()), m_Player2Input(std::make_shared<PlayerInput>()) {}

void GameInputService::ProcessInput(const ServerFrame& frame) {
    for (GamePlayer* player : GameStateService->GetGamePlayers()) player->Input = InputFor(player->PlayerId, frame);
}

std::shared_ptr<PlayerInput> GameInputService::GetPlayerInput() {
    if (HasInput && ConstStateService->FightMode == FightMode::Client) {
        m_CurInput->Tick = SimulatorService->World->Tick;
        m_CurInput->PlayerIndex = 0;
        InputRecord.push_back(m_CurInput);
    }
    HasInput = false;
    return std::exchange(m_CurInput, std::make_shared<PlayerInput>());
}

std::shared_ptr<PlayerInput> GameInputService::GetPlayer2Input() {
    return std::exchange(m_Player2Input, std::make_shared<PlayerInput>());
}

void GameInputService::AddInput(OperateType type, LFloat param, bool isAuto) {
    const bool isRunning = SimulatorService && SimulatorService->IsSimulating && !SimulatorService->IsPause;
    if (!isRunning) return;

    HasInput = true;
    if (!isAuto) SimulatorService->PauseAutoFight();

    switch (type) {
        case OperateType::Move: m_CurInput->MovePos = param.ToLong(); break;
        case OperateType::AssistSkill: m_CurInput->AssistSkill = true; break;
        case OperateType::DragonSkill: m_CurInput->DragonSkill = true; break;
        default: throw OutOfRangeError("type: {0} is no operation", type);
    }
}

}  // namespace tavro
