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

/// `text` with the first `what` in it replaced.
std::string ReplaceFirst(std::string text, std::string_view what, std::string_view with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

/// `item` `count` times, with commas between.
std::string Items(std::string_view item, int count) {
    std::string items;
    for (int i = 0; i < count; ++i) items.append(i ? "," : "").append(item);
    return items;
}

/// Small forms of what an attacker sends to make reading cost more than its size.
void WriteHostileSeeds(const std::filesystem::path& folder) {
    std::string wide;
    for (int key = 0; key < 2'000; ++key) wide += Format(R"(,"k{0}":{{}})", key % 1'500);  // Some keys come twice.

    const std::string setUp = ToJson(SampleFights[0].LoadSetUp());
    const std::string frames = R"([{"Tick":1,"Inputs":[{"MovePos":900900}]}])";
    std::string wideMap;
    for (int key = 0; key < 2'000; ++key) wideMap += Format(R"({0}"{1}":1000)", key ? "," : "", key);
    std::string crowded;
    for (int player = 0; player < FightLimits::Players.Most; ++player)
        crowded += Format(R"({0}{{"PlayerIndex":{1},"MovePos":1}})", player ? "," : "", player % 3);
    std::string attributes;
    for (int code = 1; code <= FightLimits::AttributesPerHero.Most + 1; ++code)
        attributes += Format(R"({0}"{1}":1000)", code > 1 ? "," : "", code);
    const std::pair<std::string_view, std::string> reports[] = {
        {"unknown_list", setUp + ReportSeparator + R"([{"Tick":1,"Inputs":[],"x":[)" + Items("{}", 2'000) + "]}]"},
        {"many_inputs",
         setUp + ReportSeparator + R"([{"Tick":1,"Inputs":[)" + Items(R"({"MovePos":1})", 2'000) + "]}]"},
        {"wide_object", setUp + ReportSeparator + R"([{"Tick":1,"Inputs":[])" + wide + "}]"},
        {"deep", setUp + ReportSeparator + R"([{"Tick":1,"Inputs":[],"x":)" + std::string(98, '[') +
                     std::string(98, ']') + "}]"},
        {"last_tick_beyond", setUp + ReportSeparator + R"([{"Tick":1,"Inputs":[]},{"Tick":99999,"Inputs":[]}])"},
        {"many_heroes",
         R"({"TeamList":[{"Players":[{"HeroList":[)" + Items("{}", 17) + "]}]}]}" + ReportSeparator + frames},
        {"unknown_key_in_set_up",
         setUp.substr(0, setUp.size() - 1) + R"(,"x":[)" + Items("[]", 2'000) + "]}" + ReportSeparator + frames},
        {"many_empty_teams", R"({"TeamList":[)" + Items("{}", 2'000) + "]}" + ReportSeparator + frames},
        {"long_attribute_list",
         ReplaceFirst(setUp, R"("HeroList":[{)",
                      R"("HeroList":[{"FightAttrs":[)" + Items(R"({"Type":1,"Value":1000})", 2'000) + "],") +
             ReportSeparator + frames},
        {"wide_attribute_map", ReplaceFirst(setUp, R"("HeroList":[{)", R"("HeroList":[{"AttrDic":{)" + wideMap + "},") +
                                   ReportSeparator + frames},
        {"many_pass_props",
         R"({"LootData":{"PassProps":[)" + Items(R"({"Id":1,"Num":1})", 2'000) + "]}}" + ReportSeparator + frames},
        {"long_name",
         ReplaceFirst(setUp, R"("Players":[{)", R"("Players":[{"Name":")" + std::string(20'000, 'a') + R"(",)") +
             ReportSeparator + frames},
        {"malformed_at_the_last_byte", setUp.substr(0, setUp.size() - 1) + ReportSeparator + frames},
        {"crowded_frames_of_one_player", setUp + ReportSeparator + R"([{"Tick":1,"Inputs":[)" + crowded + "]}]"},
        {"frames_beyond_their_number",
         setUp + ReportSeparator + "[" + Items(R"({"Inputs":[]})", FightLimits::Frames.Most + 1) + "]"},
        {"frame_without_inputs", setUp + ReportSeparator + R"([{"Tick":1,"Inputs":[]},{"Tick":2},{"Inputs":[]}])"},
        {"frame_with_null_inputs",
         setUp + ReportSeparator + R"([{"Tick":1,"Inputs":null},{"Tick":2,"Inputs":[{"MovePos":1},null]}])"},
        {"attributes_beyond_their_number",
         ReplaceFirst(setUp, R"("HeroList":[{)", R"("HeroList":[{"AttrDic":{)" + attributes + "},") + ReportSeparator +
             frames},
        {"players_of_a_repeated_key",
         R"({"TeamList":[{"Players":[)" + Items("{}", 200) + R"(],"Players":[{},{}]}]})" + ReportSeparator + frames},
    };
    for (const auto& [name, report] : reports) WriteFile(folder / "fight" / Format("hostile_{0}", name), report);

    // A row whose kind comes last, after a key that no row has.
    WriteFile(folder / "config" / "hostile_late_kind",
              R"({"FightConfig":{},"InfoList":[{"PropId":9,"x":[)" + Items("{}", 2'000) + R"(],"$type":"PropInfo"}]})");
}

/// Replays just past a limit of a set-up, so that the fuzzer starts at the edge: many players claimed, one hero
/// repeated, a frame with an input too many; then records referred to again, and nulls where none may be.
void WriteHostileReplaySeeds(const std::filesystem::path& folder) {
    const SampleFight& fight = SampleFights[0];
    GameReplay replay;
    replay.ConstData = fight.LoadSetUp();
    replay.ConstData->PlayerCount = FightLimits::Players.Most + 1;
    WriteFile(folder / "replay" / "claimed-players", SerializeReplay(replay));

    replay.ConstData = fight.LoadSetUp();
    auto& heroes = replay.ConstData->TeamList.front()->Players.front()->HeroList;
    heroes.resize(FightLimits::HeroesPerPlayer.Most + 1, heroes.front());
    WriteFile(folder / "replay" / "repeated-hero", SerializeReplay(replay));

    replay.ConstData = fight.LoadSetUp();
    replay.FrameRecord = {std::make_shared<ServerFrame>(ServerFrame{.Tick = 1})};
    replay.FrameRecord.front()->Inputs.resize(FightLimits::Players.Most + 1, std::make_shared<PlayerInput>());
    WriteFile(folder / "replay" / "crowded-frame", SerializeReplay(replay));

    replay.FrameRecord.front()->Inputs.resize(2);
    replay.FrameRecord.resize(2, replay.FrameRecord.front());
    const auto& hero = replay.ConstData->TeamList.front()->Players.front()->HeroList.front();
    replay.AssistHeroDic.Set(1, hero);
    WriteFile(folder / "replay" / "shared", SerializeReplay(replay));

    replay.FrameRecord.push_back(nullptr);
    replay.FrameRecord.front()->Inputs.back() = nullptr;
    replay.InfoList = {SampleContent()->Data().InfoList.front(), nullptr};
    WriteFile(folder / "replay" / "nulls", SerializeReplay(replay));
}

/// Texts for the JSON parser: a sample's report, and the corners of strings and numbers.
void WriteJsonSeeds(const std::filesystem::path& folder) {
    WriteFile(folder / "json" / "set-up", ToJson(SampleFights[0].LoadSetUp()));
    WriteFile(folder / "json" / "frames", ToJson(SampleFights[0].LoadFrames()));
    WriteFile(folder / "json" / "strings", R"(["a\"\\\/\b\f\n\r\t", "\u00e9\uD83D\uDE00\u0000", ")"
                                           "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F"
                                           "\"]");
    WriteFile(folder / "json" / "numbers",
              "[0,-0,1.5,-2e-3,1E+2,18446744073709551615,18446744073709551616,-9223372036854775808,"
              "-9223372036854775809,1e308,1e-400,4.9e-324]");
    WriteFile(folder / "json" / "blanks", "\xEF\xBB\xBF \t\r\n{ \"a\" : [ true , false , null ] }\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "Usage: fuzz-seeds FOLDER\n";
        return 1;
    }
    for (const SampleFight& fight : SampleFights) WriteFightSeeds(argv[1], fight);
    WriteRowSeeds(argv[1]);
    WriteHostileSeeds(argv[1]);
    WriteHostileReplaySeeds(argv[1]);
    WriteJsonSeeds(argv[1]);
}
