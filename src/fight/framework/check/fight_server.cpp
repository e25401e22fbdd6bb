/*
 * Plays a recorded fight again from its set-up and input frames, and returns the result that the
 * simulation itself arrives at. `InitConfig` has to succeed first, because a run without a
 * configuration is refused with a null result. The string entry point only converts from and to
 * JSON around `RunFightAndGetResult`, which builds a new service container for each run and ticks
 * it until the simulator stops.
 */
#include "fight/framework/check/fight_server.h"

#include <algorithm>
#include <numeric>

#include "core/checked.h"
#include "core/file.h"
#include "core/json.h"
#include "core/log.h"
#include "core/stopwatch.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/records/fight_server_config.h"
#include "fight/framework/records/game_replay.h"
#include "fight/framework/services.h"
#include "fight/framework/simulator_helpers.h"
#include "fight/framework/world_system.h"

namespace tavro {
namespace {

// The same tick in two units, 30 ms and 0.03 s: the settings take the first and the update loop
// the second, so they must change together.
constexpr int32_t TickMilliseconds = 30;
constexpr float TickSeconds = 0.03f;
// Players of the teams are numbered from 0, so this matches none of them.
constexpr int32_t NoLocalPlayer = -1;

/// The fight that failed is the one most worth keeping, but its own error is the one to report.
void SaveAfterError(GameLogic& logic, const std::string& replayPath) {
    // A save that fails in turn is only logged, so the `throw;` in `RunToTheEnd` still carries the
    // first error.
    try {
        logic.SimulatorService->StopSimulate();
        logic.ResService->SaveReplay(replayPath);
    } catch (const std::exception& error) {
        DebugService::LogError(error.what());
    }
}

void RunToTheEnd(GameLogic& logic, const std::optional<std::string>& replayPath,
                 const std::function<void(const GameLogic&)>& afterTick) {
    // Both starting calls stand outside the `try`, so an error in them reaches the caller without
    // a replay being saved.
    logic.DoStart();
    logic.SimulatorService->StartSimulate();
    try {
        // Nothing paces this loop: each turn passes the same 0.03 s however long it really took.
        // It ends when something within a tick clears the flag.
        while (logic.SimulatorService->IsSimulating) {
            logic.DoUpdate(TickSeconds);
            if (afterTick) afterTick(logic);
        }
    } catch (const std::exception&) {
        if (replayPath) SaveAfterError(logic, *replayPath);
        throw;
    }
    // Outside the `try`, so a failure to save a finished fight goes to the caller and does not set
    // off a second save.
    if (replayPath) logic.ResService->SaveReplay(*replayPath);
}

}  // namespace

bool FightServer::InitConfig(const std::string& filePath) {
    std::error_code ignored;
    // With an error code, a path that cannot be examined counts as missing instead of throwing. A
    // folder is refused too.
    const bool exists = std::filesystem::is_regular_file(filePath, ignored);
    DebugService::LogInfo("file exist:{0} path:{1}", exists, filePath);
    if (!exists) return false;

    try {
        // Assigned only once the file has been read and parsed, so a failed call leaves an earlier
        // configuration in use.
        Config = std::make_shared<PureConfig>(ParseFile(filePath, MaxConfigBytes, UnpackServerConfig));
    } catch (const std::exception& error) {
        DebugService::LogError(error.what());
        return false;
    }
    DebugService::LogInfo("InitConfig Success!");
    return true;
}

std::string FightServer::RunFightAndGetResultByString(int32_t targetFightVersion, std::string_view constData,
                                                      std::string_view frames,
                                                      const std::optional<std::string>& replayPath) const {
    // Parsed before the frames, which are read against the player ids that the set-up yields.
    const std::shared_ptr<FightConstData> setUp = ConvertJsonToFightConstData(constData);
    return ToJson(RunFightAndGetResult(targetFightVersion, setUp, ConvertJsonToFramesFor(frames, PlayerIdsOf(*setUp)),
                                       replayPath));
}

std::vector<int32_t> FightServer::PlayerIdsOf(const FightConstData& setUp) const {
    std::vector<int32_t> ids;
    for (const auto& team : setUp.TeamList) {
        // As the hero system numbers them; a null team or player stops the fight before any input is read.
        if (team) ids.resize(ids.size() + team->Players.size());
    }
    std::iota(ids.begin(), ids.end(), 0);
    if (Config) {
        for (const auto& [assistId, hero] : Config->Data().AssistHeroDic) {
            if (hero) ids.push_back(hero->PlayerIndex);
        }
    }
    // `unique` only drops neighbours that are equal, so the ids must be sorted first.
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
    return ids;
}

std::shared_ptr<FightResult> FightServer::RunFightAndGetResult(int32_t targetFightVersion,
                                                               std::shared_ptr<FightConstData> fightConstData,
                                                               Frames serverFrames,
                                                               const std::optional<std::string>& replayPath) const {
    if (!Config) {
        DebugService::LogError("FightServer has not init");
        return nullptr;
    }
    Stopwatch stopwatch;
    // Only the last frame is looked at: the fight ends by itself before any later tick is asked for.
    if (!serverFrames.empty() && Require(serverFrames.back(), "the last frame").Tick > FightLimits::Ticks.Most) {
        DebugService::LogWarning("Fight frames too long to check.Replay:{0}", replayPath.value_or("no replay path"));
        return nullptr;
    }
    DebugService::LogInfo("start pure fight {0}", replayPath.value_or(""));

    const auto services = std::make_shared<PureServicesContainer>(Config);
    // Filled in before `DoAwake` receives the container, so that the mode, set-up and frames are
    // in place for whatever reads them on waking.
    auto& settings = services->GetService<IConstStateService>();
    settings.FightMode = FightMode::Replay;
    settings.LocalPlayerId = NoLocalPlayer;
    settings.UpdateDeltaTime = TickMilliseconds;
    settings.ConstData = std::move(fightConstData);
    settings.GameReplay = std::make_shared<GameReplay>();
    settings.GameReplay->FrameRecord = std::move(serverFrames);
    settings.TargetFightVersion = targetFightVersion;

    // It is dropped without DoDestroy, which would write a state dump.
    GameLogic logic;
    logic.DoAwake(services);
    RunToTheEnd(logic, replayPath, AfterTick);

    DebugService::LogInfo("Fight Elapsed:{0}", stopwatch.Lap());
    // Taken from the world while `logic` still holds it; `logic` goes away on return.
    return logic.SimulatorService->World->ProcedureSystem->FightResult;
}

// Dereferences the container and the simulator's world, so both must exist by the time of the
// call.
int32_t StateHash(const GameLogic& logic) {
    return HashHelper(*logic.ServiceContainer, *logic.SimulatorService->World, logic.GetService<INetworkService>())
        .CalcHash(false);
}

}  // namespace tavro
