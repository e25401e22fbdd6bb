// What a check costs the server, in time and in memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench_fights.h"
#include "core/json.h"
#include "core/log.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/records/skill_info.h"
#include "support/heap_use.h"
#include "support/sample_fights.h"
#include "support/test_files.h"

namespace tavro {
namespace {

constexpr SampleFight Level{"level"};

/// Comes first in its program, since the peak of memory is the whole process's.
void FullLengthCheck(benchmark::State& state) {
    // An empty sink keeps the cost of writing log lines out of the measured time.
    Log::SetSink([](LogLevel, std::string_view) {});
    const std::string setUpJson = ToJson(LongSetUp());
    const std::string frames = FullLengthFrames();

    int ticks = 0;
    FightServer server;
    server.Config = std::make_shared<PureConfig>(EndlessLevelRows(Level.LoadSetUp()->LevelId));
    // Reset before each check, so the counter reported at the end is the tick count of the last
    // check and not a sum over the iterations.
    server.AfterTick = [&ticks](const GameLogic&) { ++ticks; };
    for (auto _ : state) {
        ticks = 0;
        benchmark::DoNotOptimize(server.RunFightAndGetResultByString(GameLogic::FightVersion, setUpJson, frames));
    }

    rusage usage{};
    // Linux gives ru_maxrss in KiB, hence the single division by 1024. The mark never falls, so it
    // also covers building the set-up, rows and frames above.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["ticks"] = ticks;
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(FullLengthCheck)->Iterations(3)->Unit(benchmark::kMillisecond);

/// Short checks one after another, beside so many rows that they do not use.
void RepeatedChecks(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    const auto rows = SampleRows();
    for (int32_t i = 0; i < state.range(0); ++i) {
        const auto unused = std::make_shared<SkillInfo>();
        // Ids run upwards from 1,000,000, so the added rows never share one with each other.
        unused->SkillId = 1'000'000 + i;
        rows->InfoList.push_back(unused);
    }
    FightServer server;
    server.Config = std::make_shared<PureConfig>(rows);
    const SampleFight duel{"pvp"};
    const std::string setUp = ToJson(duel.LoadSetUp());
    const std::string frames = ToJson(duel.LoadFrames());
    const auto check = [&] {
        benchmark::DoNotOptimize(server.RunFightAndGetResultByString(GameLogic::FightVersion, setUp, frames));
    };

    // Ten checks run before the baseline is read, so that whatever is allocated once and then kept
    // does not count as growth.
    for (int i = 0; i < 10; ++i) check();
    const int64_t before = HeapBytesInUse();
    for (auto _ : state) check();
    // The growth is over the whole run, not per check: 64,000 bytes after 1,000 iterations means
    // 64 bytes a check.
    state.counters["growth_bytes"] = static_cast<double>(HeapBytesInUse() - before);
}
// The run with no added rows is the reference for the one with 100,000.
BENCHMARK(RepeatedChecks)->Arg(0)->Arg(100'000)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro
