// What a fight costs for each player it lists: each should cost about the same, however many there are.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_fights.h"
#include "core/json.h"
#include "core/log.h"
#include "fight/entities/bullet_entity.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services/game_state_service.h"
#include "support/heap_peak.h"
#include "support/sample_fights.h"

namespace tavro {
namespace {

constexpr SampleFight Level{"level"};
constexpr int ReferencePlayers = 8;

/// The sample level with its one player listed `count` times. With `ownHeroes` each copy owns its heroes; without,
/// every hero stays player 0's, so that a cast on its own side weighs all of them.
std::string ListedPlayers(int count, bool ownHeroes, std::shared_ptr<FightConstData> setUp = Level.LoadSetUp()) {
    auto& players = setUp->TeamList.at(0)->Players;
    const auto sample = players.at(0);
    players.clear();
    for (int i = 0; i < count; ++i) {
        auto& player = *players.emplace_back(std::make_shared<FightPlayer>(*sample));
        player.Uin = i + 1;
        for (auto& hero : player.HeroList) {
            hero = std::make_shared<FightHeroData>(*hero);
            hero->PlayerIndex = ownHeroes ? i : 0;
        }
    }
    setUp->PlayerCount = count;
    return ToJson(setUp);
}

struct Run {
    double Seconds = 0;
    int Ticks = 0;
    double Bullets = 0;  ///< Live after a tick, summed over the ticks.

    double PerPlayerTick(int players) const { return Seconds / players / Ticks; }
};

/// The sample level's frames for `players` listed players, in turns with the same for the reference's eight; the ratio
/// is of the time per listed player per tick.
void ManyListedPlayers(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    const int players = static_cast<int>(state.range(0));
    const bool ownHeroes = state.range(1) != 0;
    const std::string frames = ToJson(Level.LoadFrames());
    const std::string many = ListedPlayers(players, ownHeroes);
    const std::string reference = ListedPlayers(ReferencePlayers, ownHeroes);

    int ticks = 0;
    double bullets = 0;
    FightServer server;
    server.Config = std::make_shared<PureConfig>(SampleRows());
    server.AfterTick = [&](const GameLogic& logic) {
        ++ticks;
        bullets += static_cast<double>(logic.GetService<IGameStateService>().GetEntities<BulletEntity>().size());
    };
    const auto check = [&](const std::string& setUp) {
        ticks = 0;
        bullets = 0;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(server.RunFightAndGetResultByString(GameLogic::FightVersion, setUp, frames));
        return Run{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ticks, bullets};
    };

    double ratios = 0;
    Run ours, theirs;
    for (auto _ : state) {
        ours = check(many);
        theirs = check(reference);
        ratios += ours.PerPlayerTick(players) / theirs.PerPlayerTick(ReferencePlayers);
    }
    state.SetLabel(ownHeroes ? "each owns its heroes" : "player 0 owns every hero");
    state.counters["ticks"] = ours.Ticks;
    state.counters["us_per_player_tick"] = ours.PerPlayerTick(players) * 1e6;
    state.counters["reference_us"] = theirs.PerPlayerTick(ReferencePlayers) * 1e6;
    state.counters["bullets_per_player"] = ours.Bullets / ours.Ticks / players;
    state.counters["ratio"] = ratios / static_cast<double>(state.iterations());
}
// With player 0 owning every hero, 128 players make more than the fight's limit of live entities.
BENCHMARK(ManyListedPlayers)
    ->ArgsProduct({{8, 32, 64, 128, 256}, {1}})
    ->ArgsProduct({{32, 64}, {0}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

/// A whole fight of 54,000 ticks without a frame: every tick's frame is made for the listed players, and what the
/// fight keeps of those must not grow with the players times the ticks.
void ListedPlayersForAWholeFight(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    const int players = static_cast<int>(state.range(0));
    const std::string setUp = ListedPlayers(players, /*ownHeroes=*/true, LongSetUp());

    int ticks = 0;
    FightServer server;
    server.Config = std::make_shared<PureConfig>(EndlessLevelRows(Level.LoadSetUp()->LevelId));
    server.AfterTick = [&ticks](const GameLogic&) { ++ticks; };
    size_t peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        ticks = 0;
        const auto start = std::chrono::steady_clock::now();
        peak = PeakBytesOf([&] {
            benchmark::DoNotOptimize(server.RunFightAndGetResultByString(GameLogic::FightVersion, setUp, "[]"));
        });
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ticks"] = ticks;
    state.counters["setup_KB"] = static_cast<double>(setUp.size()) / 1000;
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["us_per_player_tick"] = seconds / players / ticks * 1e6;
}
BENCHMARK(ListedPlayersForAWholeFight)->Arg(64)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro
