/*
 * Runs sample fights headless and gathers a hash of the state after each tick, so that two runs
 * can be compared. `Play` runs a fight under auto-fight and keeps its inputs, `Check` runs given
 * frames through `FightServer`, and `PlayBack` runs a saved replay. `StartFight` readies the logic
 * for the first and the last, and `RunToTheEnd` drives it.
 */
#include "support/sample_fights.h"

#include <algorithm>

#include "core/file.h"
#include "core/text.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/game_replay.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "support/test_files.h"

namespace tavro {
namespace {

constexpr int32_t TickMilliseconds = 30;
// The same length as `TickMilliseconds`, in the unit that `DoUpdate` takes; change both together.
constexpr float TickSeconds = 0.03f;

FightRun RunToTheEnd(GameLogic& logic) {
    FightRun run;
    while (logic.SimulatorService->IsSimulating) {
        logic.DoUpdate(TickSeconds);
        run.Hashes.push_back(StateHash(logic));
    }
    // Read once simulating has stopped, when the loop has nothing more to run.
    run.Result = logic.SimulatorService->World->ProcedureSystem->FightResult;
    return run;
}

}  // namespace

GameLogic StartFight(const std::shared_ptr<const PureConfig>& content, std::shared_ptr<FightConstData> setUp,
                     std::shared_ptr<GameReplay> replay) {
    const auto services = std::make_shared<PureServicesContainer>(content);
    auto& settings = services->GetService<IConstStateService>();
    // The presence of a replay picks the mode, so this must come before `replay` is moved from
    // below.
    settings.FightMode = replay ? FightMode::Replay : FightMode::Client;
    settings.LocalPlayerId = 0;
    settings.UpdateDeltaTime = TickMilliseconds;
    settings.ConstData = std::move(setUp);
    settings.GameReplay = std::move(replay);

    GameLogic logic;
    // The settings are filled in by now, since waking hands the services over to the logic.
    logic.DoAwake(services);
    logic.DoStart();
    logic.SimulatorService->StartSimulate();
    return logic;
}

std::filesystem::path SampleFight::SetUpFile() const {
    return SourceFolder() / Format("sample/fights/{0}.setup.json", Name);
}

std::filesystem::path SampleFight::FramesFile() const {
    return SourceFolder() / Format("sample/fights/{0}.frames.json", Name);
}

std::shared_ptr<FightConstData> SampleFight::LoadSetUp() const {
    return ParseFile(SetUpFile(), MostTestFileBytes, FightServer::ConvertJsonToFightConstData);
}

FightServer::Frames SampleFight::LoadFrames() const {
    return ParseFile(FramesFile(), MostTestFileBytes, FightServer::ConvertJsonToFrames);
}

FightRun SampleFight::Play(const std::optional<std::string>& replayPath) const {
    GameLogic logic = StartFight(SampleContent(), LoadSetUp());
    // No tick has run yet, so the automatic play covers the fight from its first tick.
    logic.SimulatorService->SetAutoFight(true);
    logic.SimulatorService->SetAutoAssist(true);
    logic.SimulatorService->SetAutoDragon(true);

    FightRun run = RunToTheEnd(logic);
    // Saved from the logic itself, apart from the trimming of empty frames below.
    if (replayPath) logic.ResService->SaveReplay(*replayPath);

    // A bare replay serves only to borrow `RemoveEmptyFrame`.
    GameReplay record;
    record.FrameRecord = logic.SimulatorService->FrameRecord;
    record.RemoveEmptyFrame();
    run.Frames = std::move(record.FrameRecord);
    return run;
}

FightRun SampleFight::Check(FightServer::Frames frames) const {
    FightRun run;
    FightServer server;
    server.Config = SampleContent();
    // Hashes at the same point as `RunToTheEnd`, after each tick, so the lists line up by index.
    server.AfterTick = [&run](const GameLogic& logic) { run.Hashes.push_back(StateHash(logic)); };
    run.Result = server.RunFightAndGetResult(GameLogic::FightVersion, LoadSetUp(), std::move(frames));
    return run;
}

const std::shared_ptr<const PureConfig>& SampleContent() {
    // Read on the first call; later calls share the same content.
    static const auto content =
        std::make_shared<const PureConfig>(ReadContentFolder(SourceFolder() / "sample/content"));
    return content;
}

FightRun PlayBack(const std::shared_ptr<GameReplay>& replay) {
    // The rows come from the replay alone, not from `SampleContent`.
    const auto rows = std::make_shared<FightServerConfig>();
    rows->FightConfig = replay->FightConfig;
    rows->InfoList = replay->InfoList;
    rows->AssistHeroDic = replay->AssistHeroDic;
    rows->EnemyAttributeDataDic = replay->EnemyAttributeDataDic;

    GameLogic logic = StartFight(std::make_shared<PureConfig>(rows), replay->ConstData, replay);
    return RunToTheEnd(logic);
}

std::optional<int32_t> FirstDifferingTick(const std::vector<int32_t>& hashes, const std::vector<int32_t>& others) {
    // Equal lists must be caught first, or the size would come back as a tick. Otherwise {5, 6, 7}
    // against {5, 6, 8} gives 2, and so does {5, 6} against {5, 6, 7}, where the shorter list
    // ends.
    if (hashes == others) return std::nullopt;
    return static_cast<int32_t>(std::ranges::mismatch(hashes, others).in1 - hashes.begin());
}

}  // namespace tavro
