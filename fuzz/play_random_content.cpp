// Plays fights of random content, each twice on one FightServer. This is what finds faults of re-entrancy and lifetime.

#include <iostream>

#include "core/log.h"
#include "core/text.h"
#include "fight/framework/pure/pure_services.h"
#include "random_content.h"
#include "short_fight.h"

using namespace tavro;

namespace {

constexpr int32_t MaxTicks = 400;

/// A fight that ends sooner has tried little.
constexpr size_t TicksOfARealFight = 100;

int PlayFights(uint32_t firstSeed, uint32_t count) {
    FightServer server;
    uint32_t realFights = 0;
    size_t ticks = 0;
    for (uint32_t seed = firstSeed; seed < firstSeed + count; ++seed) {
        // Said first, so that a crash leaves its seed behind.
        std::cerr << Format("seed {0}: ", seed);
        const RandomFight fight = MakeRandomFight(seed, MaxTicks);
        server.Config = std::make_shared<PureConfig>(fight.Content);

        const ShortFight run = CheckShortFight(server, fight.SetUp, fight.Frames, MaxTicks);
        std::cerr << Format("{0} ticks {1}\n", run.Hashes.size(), run.ErrorMessage);
        if (CheckShortFight(server, fight.SetUp, fight.Frames, MaxTicks) != run) {
            std::cerr << "It went otherwise the second time\n";
            return 1;
        }
        ticks += run.Hashes.size();
        if (run.Hashes.size() >= TicksOfARealFight) ++realFights;
    }
    std::cout << Format("{0} fights, {1} ticks; {2} ran for {3} ticks or more\n", count, ticks, realFights,
                        TicksOfARealFight);
    if (realFights * 2 > count) return 0;
    std::cerr << "Too few of the fights really ran\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: fuzz-content FIRST_SEED COUNT\n";
        return 1;
    }
    Log::SetSink({});
    return PlayFights(std::stoul(argv[1]), std::stoul(argv[2]));
}
