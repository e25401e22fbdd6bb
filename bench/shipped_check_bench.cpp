// The shipped tavro-check as a server runs it: a process a report, timed and weighed from outside.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <utility>

#include "bench_fights.h"
#include "core/deep_copy.h"
#include "core/error.h"
#include "core/file.h"
#include "core/gzip.h"
#include "core/json.h"
#include "core/log.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/replay_file.h"
#include "support/test_files.h"

extern char** environ;

namespace tavro {
namespace {

/// What one run of a program cost.
struct RunCost {
    double Milliseconds = 0;
    double PeakMiB = 0;
    std::string Output;
};

/// The program that the build made, unless the environment names another (for instance an older build).
std::string Program(const char* variable, const char* built) {
    const char* named = std::getenv(variable);
    return named ? named : built;
}

RunCost RunCheck(const std::string& program, const std::filesystem::path& folder, const std::string& setUp,
                 const std::string& frames) {
    const std::string output = (folder / "result").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const std::string config = (folder / "config").string();
    const std::string setUpPath = (folder / setUp).string();
    const std::string framesPath = (folder / frames).string();
    std::vector<std::string> arguments{program, "--config", config, "--setup", setUpPath, "--frames", framesPath};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw IoError("cannot run {0}", program);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw Error("{0} failed on {1}", program, setUp);
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024, ReadFile(output, MostTestFileBytes)};
}

/// Runs `work` in a child process, so that its peak of memory is its own; its output is what `work` answers or raises.
RunCost InChild(const std::function<std::string()>& work) {
    int channel[2];
    if (pipe(channel) != 0) throw IoError("cannot make a pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string answer;
        try {
            answer = work();
        } catch (const std::exception& error) {
            answer = error.what();
        }
        (void)!write(channel[1], answer.data(), answer.size());
        _exit(0);
    }
    close(channel[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(channel[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024, output};
}

/// The configuration of the endless level, and its set-up as `name`.
void WriteReport(const std::filesystem::path& folder, const std::string& name, const FightConstData& setUp) {
    if (!std::filesystem::exists(folder / "config")) {
        WriteFile(folder / "config", PackServerConfig(*EndlessLevelRows(setUp.LevelId)));
    }
    WriteFile(folder / name, ToJson(setUp));
}

int32_t TickCount(const std::string& result) { return ParseJson(result).at("TickCount").get<int32_t>(); }

/// Runs `first` and `second` in turns, once each an iteration, and gives their mean times and the ratio of the first
/// to the second. Answers the first's output.
std::string InTurns(benchmark::State& state, const std::pair<std::string, std::string>& names,
                    const std::function<RunCost()>& first, const std::function<RunCost()>& second) {
    double firstTime = 0;
    double secondTime = 0;
    std::string output;
    for (auto _ : state) {
        const RunCost ours = first();
        firstTime += ours.Milliseconds;
        secondTime += second().Milliseconds;
        output = ours.Output;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters[names.first + "_ms"] = firstTime / runs;
    state.counters[names.second + "_ms"] = secondTime / runs;
    state.counters["ratio"] = firstTime / secondTime;
    return output;
}

/// The shipped program against the same main built at -O2, in turns on a report of a frame a tick.
void ShippedCheckAgainstO2(benchmark::State& state) {
    const TemporaryFolder folder;
    WriteReport(folder.Path, "setup.json", *LongSetUp());
    WriteFile(folder.Path / "frames.json", FullLengthFrames());
    const std::string shipped = Program("SHIPPED_CHECK", TAVRO_CHECK);
    const std::string reference = Program("REFERENCE_CHECK", TAVRO_CHECK_O2);

    const auto run = [&](const std::string& program) {
        return [&, program] { return RunCheck(program, folder.Path, "setup.json", "frames.json"); };
    };
    const std::string result = InTurns(state, {"shipped", "reference"}, run(shipped), run(reference));
    if (result != RunCheck(reference, folder.Path, "setup.json", "frames.json").Output) {
        throw Error("the two builds disagree");
    }
    state.counters["ticks"] = TickCount(result);
}
BENCHMARK(ShippedCheckAgainstO2)->Iterations(8)->Unit(benchmark::kMillisecond);

/// A full-length fight with no frames, whose set-up claims 256 players and lists one, against the same with 1.
void PlayersThatNobodyListed(benchmark::State& state) {
    const TemporaryFolder folder;
    auto setUp = LongSetUp();
    setUp->PlayerCount = 1;
    WriteReport(folder.Path, "one.json", *setUp);
    setUp->PlayerCount = 256;
    WriteReport(folder.Path, "many.json", *setUp);
    WriteFile(folder.Path / "none.json", "[]");
    const std::string shipped = Program("SHIPPED_CHECK", TAVRO_CHECK);

    RunCost one;
    RunCost many;
    for (auto _ : state) {
        one = RunCheck(shipped, folder.Path, "one.json", "none.json");
        many = RunCheck(shipped, folder.Path, "many.json", "none.json");
        if (one.Output != many.Output) throw Error("the unlisted players changed the result");
    }
    state.counters["ticks"] = TickCount(one.Output);
    state.counters["one_MiB"] = one.PeakMiB;
    state.counters["many_MiB"] = many.PeakMiB;
    state.counters["memory_ratio"] = many.PeakMiB / one.PeakMiB;
    state.counters["time_ratio"] = many.Milliseconds / one.Milliseconds;
}
BENCHMARK(PlayersThatNobodyListed)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A report of a frame a tick against one of no frames, in turns: finding each tick's frame must cost little.
void FramesATickAgainstNone(benchmark::State& state) {
    const TemporaryFolder folder;
    WriteReport(folder.Path, "setup.json", *LongSetUp());
    WriteFile(folder.Path / "frames.json", FullLengthFrames());
    WriteFile(folder.Path / "none.json", "[]");
    const std::string shipped = Program("SHIPPED_CHECK", TAVRO_CHECK);

    const auto run = [&](const std::string& frames) {
        return [&, frames] { return RunCheck(shipped, folder.Path, "setup.json", frames); };
    };
    InTurns(state, {"frames", "none"}, run("frames.json"), run("none.json"));
}
BENCHMARK(FramesATickAgainstNone)->Iterations(4)->Unit(benchmark::kMillisecond);

/// Reads a replay `file` in a child for each iteration, and reports what that cost beside the file's sizes.
RunCost MeasureReplayRead(benchmark::State& state, const std::filesystem::path& file,
                          const std::function<std::string()>& read) {
    RunCost cost;
    for (auto _ : state) cost = InChild(read);
    const RunCost unpacked = InChild([&] { return std::to_string(Gunzip(ReadFile(file, MostTestFileBytes)).size()); });
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    state.counters["graph_MiB"] = std::stod(unpacked.Output) / (1 << 20);
    state.counters["read_ms"] = cost.Milliseconds;
    state.counters["peak_MiB"] = cost.PeakMiB;
    return cost;
}

/// A replay whose one player lists the same hero many times over: each repeat costs the file five bytes before gzip.
void ReplayOfManyHeroes(benchmark::State& state) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path / "heroes.replay";
    InChild([&] {
        GameReplay replay;
        replay.ConstData = LongSetUp();
        auto& heroes = replay.ConstData->TeamList.at(0)->Players.at(0)->HeroList;
        heroes.resize(state.range(0), heroes.at(0));
        WriteFile(file, Gzip(SerializeReplay(replay)));
        return "";
    });
    const RunCost nothing = InChild([] { return ""; });

    const RunCost read = MeasureReplayRead(state, file, [&] {
        LoadReplayFile(file);
        return "read";
    });
    state.SetLabel(read.Output);
    state.counters["idle_MiB"] = nothing.PeakMiB;
}
BENCHMARK(ReplayOfManyHeroes)->Arg(10'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A frame of every player's input, for replays that refer to it over and over.
std::shared_ptr<ServerFrame> FullFrame() {
    auto frame = std::make_shared<ServerFrame>();
    for (int32_t player = 0; player < FightLimits::Players.Most; ++player) {
        frame->Inputs.push_back(std::make_shared<PlayerInput>(PlayerInput{.PlayerIndex = player, .MovePos = 1}));
    }
    return frame;
}

/// Replays that are small on disk and name much, each read and then copied as a script's fight copies its replay
/// before it starts, as often as the stream's size allows. The child may take 4 GiB at most.
void HostileReplay(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(1));
    const std::function<void(GameReplay&)> cases[] = {
        [&](GameReplay& replay) { replay.FrameRecord.assign(count, FullFrame()); },
        [&](GameReplay& replay) { replay.FrameRecord.assign(count, nullptr); },
        [&](GameReplay& replay) { replay.InfoList.assign(count, nullptr); },
        // Shared frames beside a long name, which lets the stream hold a copy of them as large as the name.
        [&](GameReplay& replay) {
            auto player = std::make_shared<FightPlayer>();
            player->Name.assign(60 << 20, 'x');
            replay.ConstData = std::make_shared<FightConstData>();
            replay.ConstData->TeamList = {std::make_shared<FightTeamData>(FightTeamData{.Players = {player}})};
            replay.FrameRecord.assign(count, FullFrame());
        },
    };
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path / "hostile.replay";
    InChild([&] {
        GameReplay replay;
        cases[state.range(0)](replay);
        WriteFile(file, Gzip(SerializeReplay(replay)));
        return "";
    });

    const RunCost read = MeasureReplayRead(state, file, [&] {
        const rlimit memory{size_t{4} << 30, size_t{4} << 30};
        setrlimit(RLIMIT_AS, &memory);
        const GameReplay copy = DeepCopy(*LoadReplayFile(file));
        return Format("read {0} frames", copy.FrameRecord.size());
    });
    // The refusal without the file's name.
    const size_t cut = read.Output.rfind(": ");
    state.SetLabel(cut == std::string::npos ? read.Output : read.Output.substr(cut + 2));
}
BENCHMARK(HostileReplay)
    ->ArgNames({"case", "count"})
    ->Args({0, 54'000})
    ->Args({0, 100'000})
    ->Args({0, 12'000'000})
    ->Args({1, 60'000'000})
    ->Args({2, 60'000'000})
    ->Args({3, 12'000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// A replay of nothing but texts that nothing refers to, each the smallest record that the parse keeps as an object.
void ReplayOfLooseTexts(benchmark::State& state) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path / "texts.replay";
    InChild([&] {
        const std::string emptyReplay = SerializeReplay(GameReplay());
        std::string graph = emptyReplay.substr(0, emptyReplay.size() - 1);
        for (int64_t id = 1'000; id < state.range(0) + 1'000; ++id) {
            graph += '\x06';
            for (int shift = 0; shift < 32; shift += 8) graph += static_cast<char>(id >> shift);
            graph += '\0';
        }
        WriteFile(file, Gzip(graph + '\x0B'));
        return "";
    });
    state.SetLabel(MeasureReplayRead(state, file, [&] {
                       LoadReplayFile(file);
                       return "read";
                   }).Output);
}
BENCHMARK(ReplayOfLooseTexts)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro
