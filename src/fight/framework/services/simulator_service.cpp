// Starting and stopping the simulation, and what is asked of it from outside. The ticks are in simulator_ticks.cpp.
#include "fight/framework/services/simulator_service.h"

#include "core/checked.h"
#include "core/error.h"
#include "core/log.h"
#include "fight/entities/game_player.h"
#include "fight/framework/frame_buffer.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/simulator_helpers.h"
#include "fight/framework/world_system.h"
#include "fight/systems/auto_fight.h"
#include "math/ltime.h"

namespace tavro {
namespace {

/// A reconnecting client takes a whole fight's missed frames at once, on top of the live ones that came meanwhile.
constexpr int32_t MostUnsteppedFrames = 2 * FightLimits::Frames.Most;

}  // namespace

SimulatorService::SimulatorService() : DumpFolder(DumpHelper::DefaultFolder) {}

SimulatorService::~SimulatorService() = default;

void SimulatorService::DoStart() {
    m_CmdBuffer = std::make_unique<FrameBuffer>(*this);
    CreateWorld();
    m_HashHelper = std::make_unique<HashHelper>(*ServiceContainer, *World, *NetworkService);
    m_DumpHelper =
        std::make_unique<DumpHelper>(*ServiceContainer, *World, GameConfigService->GetFightConfig().TraceLog);
    FrameRecord.clear();
    m_RecordedFrames.reset();
    m_LastEmptyFrame.reset();
    if (ConstStateService->IsReconnectMode) IsReconnecting = true;
}

void SimulatorService::DoDestroy() {
    StartSimulateCallback = nullptr;  // What it holds may hold the fight.
    if (!World) return;
    try {
        if (m_DumpHelper) m_DumpHelper->DumpAll(DumpFolder);
    } catch (...) {
        World->DoDestroy();
        throw;
    }
    World->DoDestroy();
}

void SimulatorService::CreateWorld() {
    World = m_Worlds.emplace_back(std::make_unique<WorldSystem>()).get();
    World->ServiceContainer = ServiceContainer;
}

void SimulatorService::OnGameCreate(int32_t localPlayerId) {
    LocalPlayerId = localPlayerId;
    Log::Debug("GameCreate LocalPlayerId: {0}", localPlayerId);
    LoadingService->StartLoading();
}

/// A world that has only half started must never be stepped, even by a caller that carries on after the error.
void SimulatorService::StartWorld() {
    try {
        World->StartWorld(*ServiceContainer);
    } catch (...) {
        IsSimulating = false;
        m_HasFailedToStart = true;
        throw;
    }
}

bool SimulatorService::BeginSimulating() {
    RequireStarted();
    if (m_HasFailedToStart) throw InvalidOperationError("the fight has failed to start");
    if (IsSimulating) {
        Log::Error("Already started!");
        return false;
    }
    IsSimulating = true;
    return true;
}

void SimulatorService::StartSimulate() {
    // A world starts only once; it takes ReSimulate to run a fight again.
    const bool hasRun = World && World->LevelSystem && !m_HasFailedToStart;
    if (hasRun) return Log::Error("Already started!");
    if (!BeginSimulating()) return;

    LoadingService->IsLoading = false;
    if (RunsOnItsOwnClock()) {
        GameStartTimestampMs = LTime::RealtimeSinceStartupMs();
        m_HasRecvInputMsg = true;
    }
    StartWorld();
    Log::Debug("Game Start");
    ViewService->StartSimulate();

    // A copy, since the callback may replace itself.
    if (const auto callback = StartSimulateCallback) callback();
}

void SimulatorService::ReSimulate() {
    if (!BeginSimulating()) return;

    IdService->Reset();
    GameStateService->Reset();
    // Unlike at the first start, a seed of 0 is taken as it is.
    RandomService->InitSeed(ConstStateService->ConstData->RandomSeed);
    CreateWorld();
    StartWorld();
}

void SimulatorService::StopSimulate() {
    IsSimulating = false;
    if (IsCatchingUp()) FinishReconnect();
}

bool SimulatorService::IsCatchingUp() const { return IsReconnecting && ConstStateService->IsReconnectMode; }

void SimulatorService::FinishReconnect() {
    IsReconnecting = false;
    ViewService->ReconnectFinish();
}

void SimulatorService::FastForward(int32_t time) {
    IsFastForwarding = true;
    m_UpdateTimer += time;
}

void SimulatorService::Trace(std::string_view msg, bool isNewLine, bool /*isNeedLogTrace*/) {
    if (m_DumpHelper) m_DumpHelper->Trace(msg, isNewLine);
}

void SimulatorService::OnServerFrame(std::shared_ptr<ServerFrame> frame) {
    RequireStarted();
    RequireFromTheServer(Require(frame, "a server frame"));
    RequireRoomFor(1);
    m_HasRecvInputMsg = true;
    m_CmdBuffer->PushServerFrames(std::move(frame));
}

void SimulatorService::OnServerFrame(const std::vector<std::shared_ptr<ServerFrame>>& frames) {
    RequireStarted();
    for (const auto& frame : frames) RequireFromTheServer(Require(frame, "a server frame"));
    RequireRoomFor(Count(frames));
    m_HasRecvInputMsg = true;
    m_CmdBuffer->PushServerFramesAtBegin(frames);
}

// Whatever the server sends is kept until it is stepped, and then for the replay: a frame that this fight could never
// step, or that holds inputs for players it does not have, would only cost memory.
void SimulatorService::RequireFromTheServer(const ServerFrame& frame) const {
    // The replay would be refused on loading were one of its frames too crowded.
    RequireWithinLimits(frame);
    if (frame.Tick < 0 || frame.Tick > FightLimits::Ticks.Most) {
        throw DataError("the server's frame of tick {0} lies outside a fight, whose ticks run from 0 to {1}",
                        frame.Tick, FightLimits::Ticks.Most);
    }
    const int32_t playerCount = Require(ConstStateService->ConstData, "the fight's set-up").PlayerCount;
    if (Count(frame.Inputs) > playerCount) {
        throw DataError("the server's frame of tick {0} holds {1} inputs, more than the fight's {2} players",
                        frame.Tick, frame.Inputs.size(), playerCount);
    }
}

void SimulatorService::RequireRoomFor(int32_t frameCount) const {
    const int32_t held = m_CmdBuffer->GetServerFrameCount();
    if (frameCount > MostUnsteppedFrames - held) {
        throw DataError("the server has sent {0} frames that have not been stepped, more than {1}",
                        held + int64_t{frameCount}, MostUnsteppedFrames);
    }
}

void SimulatorService::OnPlayerPing(const PlayerPing& ping) {
    RequireStarted();
    m_CmdBuffer->OnPlayerPing(ping);
}

int32_t SimulatorService::PingVal() const { return m_CmdBuffer ? m_CmdBuffer->PingVal : 0; }

float SimulatorService::GetFramePursueRate() const {
    if (!m_CmdBuffer || m_CmdBuffer->MaxServerTickInBuffer <= 0) return 0;
    return static_cast<float>(World->Tick * 100) / static_cast<float>(m_CmdBuffer->MaxServerTickInBuffer);
}

void SimulatorService::SendInputs(int32_t curTick) {
    RequireStarted();
    if (!InputService->HasInput) return;

    const auto input = InputService->GetPlayerInput();
    input->Tick = curTick;
    input->PlayerIndex = LocalPlayerId;
    if (input->MovePos != PlayerInput::NoMove) ViewService->AddLocalInput(OperateType::Move, LFloat(input->MovePos));
    NetworkService->SendInput(*input);
}

void SimulatorService::SetAutoFight(bool isAuto) { LocalAutoFight().SetAutoFight(isAuto); }

void SimulatorService::SetAutoAssist(bool isAuto) { LocalAutoFight().SetAutoAssist(isAuto); }

void SimulatorService::SetAutoDragon(bool isAuto) { LocalAutoFight().SetAutoDragon(isAuto); }

void SimulatorService::PauseAutoFight() { LocalAutoFight().PauseAuto(); }

AutoFight& SimulatorService::LocalAutoFight() const {
    RequireStarted();
    const auto& players = GameStateService->GetGamePlayers();
    if (LocalPlayerId < 0 || LocalPlayerId >= Count(players)) {
        throw OutOfRangeError("local player {0} is not among the fight's {1} players", LocalPlayerId, players.size());
    }
    return *players[static_cast<size_t>(LocalPlayerId)]->AutoFight;
}

void SimulatorService::RequireStarted() const {
    if (!m_DumpHelper) throw InvalidOperationError("the fight has not been started");
}

}  // namespace tavro
