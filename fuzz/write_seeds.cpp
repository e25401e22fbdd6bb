// Makes the fuzzers' first inputs from the sample content, in a folder for each fuzzer.

#include <iostream>

#include "core/file.h"
#include "core/json.h"
#include "core/text.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/fight_server_config.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/replay_file.h"
#include "short_fight.h"
#include "support/sample_fights.h"

using namespace tavro;

namespace {

constexpr size_t FramesPerSeed = 4;

// Of the sample. Rules let a client put any enemy and any skill into a fight.
constexpr int32_t BossId = 1201;
constexpr int32_t SkillId = 101;

/// Brings the fights to their result within the ticks that the fuzzer allows.
constexpr LFloat TimeLimit = 2;

/// The records are written whole, so that there is a number to mutate for every field.
void WriteFightSeeds(const std::filesystem::path& folder, const SampleFight& fight) {
    GameReplay replay;
    replay.ConstData = fight.LoadSetUp();
    replay.ConstData->LevelDefeatTime = TimeLimit;
    replay.ConstData->TeamList.front()->Players.front()->RuleList = {
        {{AdditionRuleType::ExtraEnemy, BossId}, {AdditionRuleType::AddSkill, 1, SkillId, 1}}};
    replay.FrameRecord = fight.LoadFrames();
    replay.FrameRecord.resize(FramesPerSeed);

    WriteFile(folder / "fight" / fight.Name, ToJson(replay.ConstData) + ReportSeparator + ToJson(replay.FrameRecord));
    WriteFile(folder / "replay" / fight.Name, SerializeReplay(replay));
}

/// One for each kind of row, which holds the first row of that kind.
void WriteRowSeeds(const std::filesystem::path& folder) {
    const FightServerConfig& sample = SampleContent()->Data();
    std::optional<InfoKind> lastKind;
    for (const auto& row : sample.InfoList) {
        if (std::exchange(lastKind, row->GetKind()) == row->GetKind()) continue;
        const std::string name = EnumName(row->GetKind());

        FightServerConfig config = sample;
        config.InfoList = {row};
        WriteFile(folder / "config" / name, ToJson(config));

        GameReplay replay;
        replay.InfoList = {row};
        replay.AssistHeroDic = sample.AssistHeroDic;
        WriteFile(folder / "replay" / name, SerializeReplay(replay));
    }
}

/// Replays just past a limit of a set-up, so that the fuzzer starts at the edge: many players claimed, one hero
/// repeated, a frame with an input too many.
void WriteHostileReplaySeeds(const std::filesystem::path& folder) {
    const SampleFight& fight = SampleFights[0];
    GameReplay replay;
    replay.ConstData = fight.LoadSetUp();
    replay.ConstData->PlayerCount = MaxPlayerCount + 1;
    WriteFile(folder / "replay" / "claimed-players", SerializeReplay(replay));

    replay.ConstData = fight.LoadSetUp();
    auto& heroes = replay.ConstData->TeamList.front()->Players.front()->HeroList;
    heroes.resize(MaxHeroesPerPlayer + 1, heroes.front());
    WriteFile(folder / "replay" / "repeated-hero", SerializeReplay(replay));

    replay.ConstData = fight.LoadSetUp();
    replay.FrameRecord = {std::make_shared<ServerFrame>(ServerFrame{.Tick = 1})};
    replay.FrameRecord.front()->Inputs.resize(MaxPlayerCount + 1, std::make_shared<PlayerInput>());
    WriteFile(folder / "replay" / "crowded-frame", SerializeReplay(replay));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "Usage: fuzz-seeds FOLDER\n";
        return 1;
    }
    for (const SampleFight& fight : SampleFights) WriteFightSeeds(argv[1], fight);
    WriteRowSeeds(argv[1]);
    WriteHostileReplaySeeds(argv[1]);
}
