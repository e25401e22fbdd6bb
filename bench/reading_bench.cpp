// What reading a report costs: the shapes an attacker would send, at 1 MB and 10 MB, and a full-length report of a
// frame a tick beside Python's json module and beside the fight run alone. Each figure means something only as a
// ratio to another of the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench_fights.h"
#include "core/error.h"
#include "core/file.h"
#include "core/gzip.h"
#include "core/json.h"
#include "core/log.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/replay_file.h"
#include "support/heap_peak.h"
#include "support/json_trace.h"
#include "support/sample_fights.h"
#include "support/test_files.h"

#ifdef TAVRO_BENCH_SIMDJSON
#include <simdjson.h>
#endif

namespace tavro {
namespace {

constexpr size_t Megabyte = 1'000'000;

/// `piece` repeated, with commas between, until the text is about `bytes` long.
std::string RepeatedTo(size_t bytes, std::string_view head, std::string_view piece, std::string_view tail) {
    std::string text(head);
    for (bool first = true; text.size() + tail.size() < bytes; first = false)
        text.append(first ? "" : ",").append(piece);
    return text.append(tail);
}

std::string UnknownListFrames(size_t bytes) {
    return RepeatedTo(bytes, R"([{"Tick":1,"Inputs":[],"x":[)", "{}", "]}]");
}

std::string ManyInputsFrame(size_t bytes) {
    return RepeatedTo(bytes, R"([{"Tick":1,"Inputs":[)", R"({"MovePos":900900})", "]}]");
}

/// Frames of as many inputs as a frame may hold, for players 0 to 255.
std::string CrowdedFrames(size_t bytes) {
    std::string frame = R"({"Tick":1,"Inputs":[{"MovePos":1})";
    for (int player = 1; player < FightLimits::Players.Most; ++player)
        frame += Format(R"(,{{"PlayerIndex":{0},"MovePos":1}})", player);
    return RepeatedTo(bytes, "[", frame + "]}", "]");
}

/// Objects of nearly as many keys as an object may have.
std::string WideFrames(size_t bytes) {
    std::string object = R"({"Tick":1,"Inputs":[])";
    for (int key = 0; key < 19'990; ++key) object += Format(R"(,"k{0}":0)", key);
    return RepeatedTo(bytes, "[", object + "}", "]");
}

std::string LastTickBeyondTheLimit(size_t bytes) {
    std::string text = "[";
    for (int tick = 0; text.size() < bytes; ++tick) {
        text += Format(R"({{"Tick":{0},"Inputs":[{{"MovePos":900900}}]}},)", tick % 54'000);
    }
    return text + R"({"Tick":99999,"Inputs":[]}])";
}

/// Frames of nothing, past the number of frames that a fight has.
std::string ManyEmptyFrames(size_t bytes) { return RepeatedTo(bytes, "[", R"({"Inputs":[]})", "]"); }

/// Frames that lack their inputs, of which the first is refused.
std::string FramesWithoutInputs(size_t bytes) { return RepeatedTo(bytes, "[", "{}", "]"); }

std::string UnknownListSetUp(size_t bytes) { return RepeatedTo(bytes, R"({"TeamList":[],"x":[)", "{}", "]}"); }

std::string ManyHeroesSetUp(size_t bytes) {
    return RepeatedTo(bytes, R"({"TeamList":[{"Players":[{"HeroList":[)", R"({"HeroId":1})", "]}]}]}");
}

/// A value of the wrong kind ahead of the players, which does not end their count.
std::string MisplacedValueThenManyPlayersSetUp(size_t bytes) {
    return RepeatedTo(bytes, R"({"PlayerCount":"x","TeamList":[{"Players":[)", "{}", "]}]}");
}

std::string ManyEmptyTeamsSetUp(size_t bytes) { return RepeatedTo(bytes, R"({"TeamList":[)", "{}", "]}"); }

/// Pieces of a list, each made with a number of its own.
std::string NumberedTo(size_t bytes, std::string_view head, std::string (*piece)(int), std::string_view tail) {
    std::string text(head);
    for (int number = 0; text.size() + tail.size() < bytes; ++number)
        text.append(number ? "," : "").append(piece(number));
    return text.append(tail);
}

/// `count` copies of `piece`, with commas between.
std::string Times(int count, std::string_view piece) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(i ? "," : "").append(piece);
    return text;
}

constexpr std::string_view OneHero = R"({"TeamList":[{"Players":[{"HeroList":[{)";

std::string LongAttributeListSetUp(size_t bytes) {
    return NumberedTo(
        bytes, std::string(OneHero) + R"("FightAttrs":[)",
        [](int type) { return Format(R"({{"Type":{0},"Value":1000}})", type); }, "]}]}]}]}");
}

/// Heroes of wide attribute maps, 16 to a player: each entry is kept.
std::string AttrDicSetUp(size_t bytes) {
    const std::string hero =
        NumberedTo(50'000, R"({"AttrDic":{)", [](int code) { return Format(R"("{0}":1000)", code); }, "}}");
    const std::string player = R"({"HeroList":[)" + Times(FightLimits::HeroesPerPlayer.Most, hero) + "]}";
    return RepeatedTo(bytes, R"({"TeamList":[{"Players":[)", player, "]}]}");
}

std::string PassPropsSetUp(size_t bytes) {
    return RepeatedTo(bytes, R"({"LootData":{"PassProps":[)", R"({"Id":1,"Num":1})", "]}}");
}

std::string LongNameSetUp(size_t bytes) {
    return R"({"TeamList":[{"Players":[{"Name":")" + std::string(bytes, 'a') + R"("}]}]})";
}

/// The last closing bracket left out.
std::string MalformedAtTheLastByteSetUp(size_t bytes) {
    std::string text = PassPropsSetUp(bytes);
    text.pop_back();
    return text;
}

/// Every player, hero, attribute and skill list at its limit, about 50 MB whatever the size asked for.
std::string ListsAtTheirLimitsSetUp(size_t /*bytes*/) {
    const std::string skills = Times(FightLimits::SkillsPerFighter.Most, R"({"SkillId":1,"SkillLevel":1})");
    std::string attributes;
    for (int type = 1; type <= FightLimits::AttributesPerHero.Most; ++type)
        attributes += Format(R"({0}{{"Type":{1},"Value":1000}})", type > 1 ? "," : "", type);
    const std::string heroes = Times(FightLimits::HeroesPerPlayer.Most, R"({"HeroId":1,"FightAttrs":[)" + attributes +
                                                                            R"(],"FightSkills":[)" + skills + "]}");
    return R"({"TeamList":[{"Players":[)" + Times(FightLimits::Players.Most, R"({"HeroList":[)" + heroes + "]}") +
           "]}]}";
}

std::string ZerosInAnUnknownKeyOfTheConfig(size_t bytes) {
    const std::string config = ToJson(*SampleRows());
    return Gzip(config.substr(0, config.size() - 1) + R"(,"x":")" + std::string(bytes, '0') + "\"}");
}

/// Reads a shape once an iteration, and gives its size, its peak of memory and whether it was refused.
void Shape(benchmark::State& state, std::string (*make)(size_t), void (*read)(std::string_view)) {
    Log::SetSink([](LogLevel, std::string_view) {});
    const std::string text = make(static_cast<size_t>(state.range(0)) * Megabyte);
    bool refused = false;
    size_t peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakBytesOf([&] {
                            try {
                                read(text);
                            } catch (const DataError&) {
                                refused = true;
                            }
                        }));
    }
    state.counters["MB"] = static_cast<double>(text.size()) / Megabyte;
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["refused"] = refused;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ReadFrames(std::string_view text) { benchmark::DoNotOptimize(FightServer::ConvertJsonToFrames(text)); }
/// As the check reads them for a fight of one player.
void ReadFramesOfOnePlayer(std::string_view text) {
    static constexpr int32_t onePlayer[] = {0};
    benchmark::DoNotOptimize(FightServer::ConvertJsonToFramesFor(text, onePlayer));
}
void ReadSetUp(std::string_view text) { benchmark::DoNotOptimize(FightServer::ConvertJsonToFightConstData(text)); }
void ReadConfig(std::string_view bytes) { benchmark::DoNotOptimize(UnpackServerConfig(bytes)); }

/// The tick limit is the check's, after the frames are read.
void CheckFrames(std::string_view text) {
    static const auto server = [] {
        auto made = std::make_shared<FightServer>();
        made->Config = std::make_shared<PureConfig>(SampleRows());
        return made;
    }();
    const auto result = server->RunFightAndGetResultByString(GameLogic::FightVersion, "{}", text);
    if (result == "null") throw DataError("refused");
}

// The sizes between show that a figure per MB holds steady, not only that it is the same at two sizes.
#define TAVRO_SHAPE(Name, make, read)                                \
    void Name(benchmark::State& state) { Shape(state, make, read); } \
    BENCHMARK(Name)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(0.5)

TAVRO_SHAPE(UnknownListInAFrame, UnknownListFrames, ReadFrames);
TAVRO_SHAPE(ManyInputsInAFrame, ManyInputsFrame, ReadFrames);
TAVRO_SHAPE(WideFrameObjects, WideFrames, ReadFrames);
TAVRO_SHAPE(CrowdedFramesOfOnePlayer, CrowdedFrames, ReadFramesOfOnePlayer);
TAVRO_SHAPE(TooManyFrames, ManyEmptyFrames, ReadFrames);
TAVRO_SHAPE(FramesWithoutInputs, FramesWithoutInputs, ReadFrames);
TAVRO_SHAPE(LastTickBeyondTheLimit, LastTickBeyondTheLimit, CheckFrames);
TAVRO_SHAPE(UnknownListInTheSetUp, UnknownListSetUp, ReadSetUp);
TAVRO_SHAPE(TooManyHeroes, ManyHeroesSetUp, ReadSetUp);
TAVRO_SHAPE(MisplacedValueThenTooManyPlayers, MisplacedValueThenManyPlayersSetUp, ReadSetUp);
TAVRO_SHAPE(ManyEmptyTeams, ManyEmptyTeamsSetUp, ReadSetUp);
TAVRO_SHAPE(LongAttributeList, LongAttributeListSetUp, ReadSetUp);
TAVRO_SHAPE(WideAttrDic, AttrDicSetUp, ReadSetUp);
TAVRO_SHAPE(ManyPassProps, PassPropsSetUp, ReadSetUp);
TAVRO_SHAPE(LongName, LongNameSetUp, ReadSetUp);
TAVRO_SHAPE(SetUpMalformedAtTheLastByte, MalformedAtTheLastByteSetUp, ReadSetUp);
void ListsAtTheirLimits(benchmark::State& state) { Shape(state, ListsAtTheirLimitsSetUp, ReadSetUp); }
BENCHMARK(ListsAtTheirLimits)->Arg(50)->Unit(benchmark::kMillisecond);
TAVRO_SHAPE(ZerosInTheConfig, ZerosInAnUnknownKeyOfTheConfig, ReadConfig);

// A full-length report of a frame a tick, read by each candidate into the same records.

const std::string& FullFrames() {
    static const std::string frames = FullLengthFrames();
    return frames;
}

void FullReportOurs(benchmark::State& state) {
    for (auto _ : state) {
        FightServer::Frames frames;
        ReadJsonText(FullFrames(), TypeOf<FightServer::Frames>(), &frames);
        benchmark::DoNotOptimize(frames);
    }
    state.counters["MB"] = static_cast<double>(FullFrames().size()) / Megabyte;
}
BENCHMARK(FullReportOurs)->Unit(benchmark::kMillisecond);

void FullReportTokensOnly(benchmark::State& state) {
    NoTokens sink;
    for (auto _ : state) ParseJsonTokens(FullFrames(), sink);
}
BENCHMARK(FullReportTokensOnly)->Unit(benchmark::kMillisecond);

/// The parser we read with before.
void FullReportNlohmannTokensOnly(benchmark::State& state) {
    NoTokens sink;
    for (auto _ : state) ParseWithNlohmann(FullFrames(), sink);
}
BENCHMARK(FullReportNlohmannTokensOnly)->Unit(benchmark::kMillisecond);

#ifdef TAVRO_BENCH_SIMDJSON
void Walk(simdjson::dom::element element, JsonSink& sink) {
    using Kind = simdjson::dom::element_type;
    switch (element.type()) {
        case Kind::ARRAY:
            sink.BeginArray();
            for (const simdjson::dom::element child : simdjson::dom::array(element)) Walk(child, sink);
            return sink.EndArray();
        case Kind::OBJECT:
            sink.BeginObject();
            for (const simdjson::dom::key_value_pair member : simdjson::dom::object(element)) {
                std::string key(member.key);
                sink.Key(key);
                Walk(member.value, sink);
            }
            return sink.EndObject();
        case Kind::INT64: return sink.Integer(int64_t(element));
        case Kind::UINT64: return sink.Unsigned(uint64_t(element));
        case Kind::DOUBLE: return sink.Float(double(element));
        case Kind::STRING: {
            std::string text{std::string_view(element)};
            return sink.String(text);
        }
        case Kind::BOOL: return sink.Bool(bool(element));
        case Kind::NULL_VALUE: return sink.Null();
    }
}

void FullReportSimdjson(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        FightServer::Frames frames;
        const simdjson::dom::element document = parser.parse(FullFrames());
        ReadJsonTokens([&](JsonSink& sink) { Walk(document, sink); }, TypeOf<FightServer::Frames>(), &frames, {});
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(FullReportSimdjson)->Unit(benchmark::kMillisecond);

void FullReportSimdjsonTokensOnly(benchmark::State& state) {
    simdjson::dom::parser parser;
    NoTokens sink;
    for (auto _ : state) Walk(parser.parse(FullFrames()), sink);
}
BENCHMARK(FullReportSimdjsonTokensOnly)->Unit(benchmark::kMillisecond);
#endif

/// Python's C reader on the same file, timed by Python itself.
void FullReportPythonJson(benchmark::State& state) {
    const TemporaryFolder folder;
    WriteFile(folder / "frames.json", FullFrames());
    const std::string command = Format(
        "python3 -c \"import json,sys,time\ntext=open(sys.argv[1]).read()\nt=time.perf_counter()\n"
        "json.loads(text)\nprint(time.perf_counter()-t)\" '{0}'",
        (folder / "frames.json").string());
    for (auto _ : state) {
        FILE* python = popen(command.c_str(), "r");
        double seconds = 0;
        const bool read = python && std::fscanf(python, "%lf", &seconds) == 1;
        if (python) pclose(python);
        if (!read) return state.SkipWithError("python3 did not answer");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(FullReportPythonJson)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

/// The check as it ships: the set-up and frames read and then played, or only played.
void FullLengthRun(benchmark::State& state) {
    const bool reads = state.range(0) == 1;
    Log::SetSink([](LogLevel, std::string_view) {});
    const std::string setUp = ToJson(LongSetUp());
    FightServer server;
    server.Config =
        std::make_shared<PureConfig>(EndlessLevelRows(FightServer::ConvertJsonToFightConstData(setUp)->LevelId));
    for (auto _ : state) {
        if (reads) {
            benchmark::DoNotOptimize(server.RunFightAndGetResultByString(GameLogic::FightVersion, setUp, FullFrames()));
            continue;
        }
        state.PauseTiming();
        auto readSetUp = FightServer::ConvertJsonToFightConstData(setUp);
        auto frames = FightServer::ConvertJsonToFrames(FullFrames());
        state.ResumeTiming();
        benchmark::DoNotOptimize(server.RunFightAndGetResult(GameLogic::FightVersion, readSetUp, std::move(frames)));
    }
}
BENCHMARK(FullLengthRun)->ArgName("reads")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The replays of the sample fights, each with its set-up and every frame, read from their object graphs or, as the
/// reference, the same records from the JSON of their reports.
void SampleReplays(benchmark::State& state) {
    const bool fromGraphs = state.range(0) == 1;
    std::vector<std::string> graphs;
    std::vector<std::pair<std::string, std::string>> reports;
    for (const SampleFight& fight : SampleFights) {
        GameReplay replay;
        replay.ConstData = fight.LoadSetUp();
        replay.FrameRecord = fight.LoadFrames();
        graphs.push_back(SerializeReplay(replay));
        reports.emplace_back(ToJson(replay.ConstData), ToJson(replay.FrameRecord));
    }
    for (auto _ : state) {
        if (fromGraphs) {
            for (const std::string& graph : graphs) benchmark::DoNotOptimize(DeserializeReplay(graph));
            continue;
        }
        for (const auto& [setUp, frames] : reports) {
            benchmark::DoNotOptimize(FightServer::ConvertJsonToFightConstData(setUp));
            benchmark::DoNotOptimize(FightServer::ConvertJsonToFrames(frames));
        }
    }
    size_t bytes = 0;
    for (const std::string& graph : graphs) bytes += graph.size();
    state.counters["graphs_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(SampleReplays)->ArgName("graphs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro
