// How engine frames become ticks, in each of the three fight modes.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/checked.h"
#include "core/integer.h"
#include "fight/entities/game_player.h"
#include "fight/framework/frame_buffer.h"
#include "fight/framework/records/game_replay.h"
#include "fight/framework/services.h"
#include "fight/framework/simulator_helpers.h"
#include "fight/framework/world_system.h"
#include "math/ltime.h"

namespace tavro {
namespace {

constexpr int32_t MaxServerTicksPerUpdate = 100;
constexpr int32_t LagSmoothingUpdates = 30;

/// Counts a step as open until it ends, by an error too.
class OpenStep {
public:
    explicit OpenStep(int32_t& count) : m_Count(count) { ++m_Count; }
    ~OpenStep() { --m_Count; }

private:
    int32_t& m_Count;
};

}  // namespace

void SimulatorService::DoUpdate(float deltaTime) {
    if (!IsSimulating || !m_HasRecvInputMsg) return;
    if (GameStartTimestampMs == UnknownTimestamp) GameStartTimestampMs = LTime::RealtimeSinceStartupMs();
    if (IsPause) return;

    if (ConstStateService->FightMode == FightMode::Multi) m_CmdBuffer->UpdatePingWindow(deltaTime);
    if (RunsOnItsOwnClock()) {
        RunOwedTicks(deltaTime);
    } else {
        UpdateMulti();
    }
    ViewService->ApplyAddView();
}

bool SimulatorService::RunsOnItsOwnClock() const {
    const FightMode mode = ConstStateService->FightMode;
    return mode == FightMode::Client || mode == FightMode::Replay;
}

void SimulatorService::RunOwedTicks(float deltaTime) {
    // Rounding up lets the logic run up to 1 ms per engine frame ahead of the engine's clock.
    m_UpdateTimer += SaturatingCast<int32_t>(std::ceil(deltaTime * 1000));

    const bool isReplay = ConstStateService->FightMode == FightMode::Replay;
    while (m_UpdateTimer >= ConstStateService->TickLength()) {
        Step(isReplay ? TakeRecordedFrame() : MakeLocalFrame());
        m_UpdateTimer -= ConstStateService->TickLength();
    }

    if (IsFastForwarding) ViewService->ProcessFastForwardFinish();
    IsFastForwarding = false;
}

std::shared_ptr<ServerFrame> SimulatorService::MakeLocalFrame() {
    auto frame = std::make_shared<ServerFrame>();
    frame->Tick = World->Tick;

    const auto addInput = [&](std::shared_ptr<PlayerInput> input, int32_t playerIndex) {
        input->Tick = frame->Tick;
        input->PlayerIndex = playerIndex;
        frame->Inputs.push_back(std::move(input));
    };
    addInput(InputService->GetPlayerInput(), LocalPlayerId);
    if (ConstStateService->ConstData->PlayerCount > 1) addInput(InputService->GetPlayer2Input(), 1);
    return frame;
}

// Nothing edits a fight's replay once it has started: a script's fight plays a copy of its own, scripts read the
// replay only, and in this mode they read the frames stepped only. So its frames are indexed once: asking the replay
// for each of a long fight's ticks (as many as FightLimits::Ticks) would search its whole record every time.
std::shared_ptr<ServerFrame> SimulatorService::TakeRecordedFrame() {
    if (!m_RecordedFrames) {
        m_RecordedFrames.emplace();
        for (const auto& frame : Require(ConstStateService->GameReplay, "the replay").FrameRecord) {
            m_RecordedFrames->try_emplace(Require(frame, "replay frame").Tick, frame);
        }
    }
    ReleaseUnusedInputs();
    const int32_t tick = World->Tick;
    const auto recorded = m_RecordedFrames->find(tick);
    if (recorded != m_RecordedFrames->end()) return recorded->second;
    auto frame = MakeEmptyFrame(tick);
    m_LastEmptyFrame = frame;
    return frame;
}

// A frame made for a tick without one holds an input for every player, so a whole fight of them would hold the
// players' inputs once for each of its ticks (FightLimits::Ticks at most). Once its tick is over, inputs that all
// stayed empty tell nobody anything: a saved replay leaves empty frames out, and a player without an input in a frame
// is dealt an empty one. So only the frame stays in the record, one for each tick stepped; one that an AI player wrote
// into keeps every input, as before.
void SimulatorService::ReleaseUnusedInputs() {
    const auto frame = std::exchange(m_LastEmptyFrame, nullptr);
    if (!frame || !std::ranges::all_of(frame->Inputs, [](const auto& input) { return input->IsEmpty(); })) return;
    frame->Inputs.clear();
    frame->Inputs.shrink_to_fit();
}

// Every player below PlayerCount gets an input of its own, as in the frames of a live fight. An input for a player
// that does not exist would be seen by nobody, yet kept in the record: PlayerCount alone must not cost memory.
std::shared_ptr<ServerFrame> SimulatorService::MakeEmptyFrame(int32_t tick) const {
    std::vector<int32_t> players;
    for (const GamePlayer* player : GameStateService->GetGamePlayers()) {
        const bool isCounted = player->PlayerId >= 0 && player->PlayerId < ConstStateService->ConstData->PlayerCount;
        if (isCounted) players.push_back(player->PlayerId);
    }
    std::ranges::sort(players);
    players.erase(std::ranges::unique(players).begin(), players.end());

    auto frame = std::make_shared<ServerFrame>();
    frame->Tick = tick;
    for (const int32_t playerIndex : players) {
        frame->Inputs.push_back(std::make_shared<PlayerInput>(PlayerInput{.Tick = tick, .PlayerIndex = playerIndex}));
    }
    return frame;
}

void SimulatorService::UpdateMulti() {
    if (!RunServerTicks()) return;

    if (IsCatchingUp()) {
        ViewService->LoadProgress(LoadingService->CurTotalProgress());
        if (World->Tick >= m_CmdBuffer->MaxServerTickInBuffer - 1) FinishReconnect();
    }
    if (GameConfigService->GetFightConfig().TraceLog) m_HashHelper->CheckAndSendHashCodes();
}

bool SimulatorService::RunServerTicks() {
    const int32_t tickLength = ConstStateService->TickLength();
    const int64_t elapsed = LTime::RealtimeSinceStartupMs() - GameStartTimestampMs;
    const int64_t lag = elapsed - tickLength * (m_CmdBuffer->MaxServerTickInBuffer + 1);
    m_AvgDelay = (std::max<int64_t>(lag, 0) + m_AvgDelay * (LagSmoothingUpdates - 1)) / LagSmoothingUpdates;

    for (int32_t left = std::clamp(m_CmdBuffer->GetServerFrameCount(), 1, MaxServerTicksPerUpdate); left > 0; --left) {
        m_UpdateTimer = elapsed - World->Tick * tickLength - m_AvgDelay;
        if (m_UpdateTimer < tickLength) break;
        // The newest frame is held back until a newer one arrives.
        if (World->Tick >= m_CmdBuffer->MaxServerTickInBuffer) break;

        auto frame = m_CmdBuffer->GetServerFrame(World->Tick);
        if (!frame) return false;
        Step(std::move(frame));
    }
    return true;
}

void SimulatorService::Step(std::shared_ptr<ServerFrame> frame) {
    if (!IsSimulating) return;
    const ServerFrame& inputs = Require(frame, "the frame to step");

    if (m_OpenSteps == 0) GameStateService->FreeDestroyedEntities();
    const OpenStep step(m_OpenSteps);

    FrameRecord.push_back(frame);
    if (GameConfigService->GetFightConfig().TraceLog) TraceState();
    InputService->ProcessInput(inputs);
    World->Step();
    m_DumpHelper->OnFrameEnd();
}

void SimulatorService::TraceState() {
    GameStateService->Hash = m_HashHelper->CalcHash(false);
    m_DumpHelper->DumpFrame();
    m_HashHelper->SetHash(World->Tick, m_HashHelper->CalcHash(true));
}

}  // namespace tavro
