#include "fight/framework/services/game_input_service.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/checked.h"
#include "core/error.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/snapshot.h"
#include "fight/framework/world_system.h"

namespace tavro {
namespace {

/// Each player's first input in the frame, whatever tick it claims to be for, found without a search of the frame for
/// each player, since a frame may hold an input for each of many players. A player is dealt its input as a search
/// through the frame in order would, and such a search stops at a missing input.
class FirstInputs {
public:
    explicit FirstInputs(const ServerFrame& frame) : m_Tick(frame.Tick) {
        for (const auto& input : frame.Inputs) {
            m_StopsAtGap = !input;
            if (m_StopsAtGap) break;
            m_Inputs.push_back(&input);
        }
        // By player, and then by place in the frame (the inputs lie in one array), so that a player's first is first.
        std::ranges::sort(m_Inputs, [](Entry a, Entry b) {
            if (PlayerOf(a) != PlayerOf(b)) return PlayerOf(a) < PlayerOf(b);
            return std::less<>{}(a, b);
        });
    }

    /// An empty input for a player without one.
    std::shared_ptr<PlayerInput> For(int32_t playerId) const {
        const auto input = std::ranges::lower_bound(m_Inputs, playerId, {}, PlayerOf);
        if (input != m_Inputs.end() && PlayerOf(*input) == playerId) return **input;
        if (m_StopsAtGap) detail::ThrowAbsent("an input of a frame");
        return std::make_shared<PlayerInput>(PlayerInput{.Tick = m_Tick});
    }

private:
    using Entry = const std::shared_ptr<PlayerInput>*;
    static int32_t PlayerOf(Entry input) { return (*input)->PlayerIndex; }

    int32_t m_Tick;
    ScratchList<Entry> m_Inputs;  ///< Those before the first missing one.
    bool m_StopsAtGap = false;
};

}  // namespace

GameInputService::GameInputService()
    : m_CurInput(std::make_shared<PlayerInput>()), m_Player2Input(std::make_shared<PlayerInput>()) {}

void GameInputService::ProcessInput(const ServerFrame& frame) {
    const FirstInputs inputs(frame);
    for (GamePlayer* player : GameStateService->GetGamePlayers()) player->Input = inputs.For(player->PlayerId);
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
