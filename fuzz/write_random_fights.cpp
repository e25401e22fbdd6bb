// Writes fights of random content as tavro-check reads them, so that every build can play the same fights.

#include <iostream>

#include "core/file.h"
#include "core/log.h"
#include "core/text.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/fight_limits.h"
#include "random_content.h"
#include "short_fight.h"

using namespace tavro;

namespace {

/// Of frames; the fight goes on without inputs until it ends by itself.
constexpr int32_t FrameTicks = 400;

/// Plays a fight here first, as tavro-check will read it, and writes it only if it ends before it gets too crowded for
/// the sanitizers: one such fight would take longer under them than a hundred others.
void WriteFight(const std::filesystem::path& folder, uint32_t seed) {
    const RandomFight fight = MakeRandomFight(seed, FrameTicks);
    const std::string config = PackServerConfig(*fight.Content);

    FightServer server;
    server.Config = std::make_shared<PureConfig>(UnpackServerConfig(config));
    const ShortFight run = CheckShortFight(server, fight.SetUp, fight.Frames, FightLimits::Ticks.Most + 1);
    if (run.Result.empty() && run.ErrorMessage.empty()) {
        std::cout << Format("{0}: left out, too crowded at tick {1}\n", seed, run.Hashes.size() - 1);
        return;
    }

    const std::string name = (folder / Format("{0}", seed)).string();
    WriteFile(name + ".config", config);
    WriteFile(name + ".setup.json", fight.SetUp);
    WriteFile(name + ".frames.json", fight.Frames);
    std::cout << Format("{0}: {1} ticks{2}\n", seed, run.Hashes.size(), run.Result.empty() ? ", an error" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || argv[1][0] == '-') {
        std::cerr << "Usage: fuzz-random-fights FOLDER FIRST_SEED COUNT\n"
                     "Writes SEED.config, SEED.setup.json and SEED.frames.json for tavro-check.\n";
        return 1;
    }
    Log::SetSink({});
    try {
        const uint32_t first = std::stoul(argv[2]);
        const uint32_t count = std::stoul(argv[3]);
        for (uint32_t seed = first; seed - first < count; ++seed) WriteFight(argv[1], seed);
    } catch (const std::exception& error) {
        std::cerr << "fuzz-random-fights: " << error.what() << '\n';
        return 1;
    }
}
