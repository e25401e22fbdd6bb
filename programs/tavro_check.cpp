#include <filesystem>
#include <iostream>

#include "command_line.h"
#include "core/file.h"
#include "core/json.h"
#include "core/log.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/replay_name.h"
#include "fight/framework/services/simulator_service.h"
#include "fight/framework/simulator_helpers.h"

using namespace tavro;

namespace {

/// The most that --setup or --frames takes unless told otherwise: the frames of a fight of the longest kind
/// (FightLimits::Ticks) take a few MB for each player who gives an input every tick.
constexpr int32_t DefaultReportLimitMib = MostFileBytes >> 20;

struct Options {
    std::string Config;
    std::string SetUp;
    std::string Frames;
    std::optional<std::string> Replay;
    std::optional<std::string> Hashes;
    std::optional<std::string> Dump;
    int32_t DumpTick = 0;
    int32_t ReportLimitMib = DefaultReportLimitMib;
    bool IsVerbose = false;
};

/// What a run leaves beside its result, kept also when the fight raises an error.
struct Trail {
    int32_t Ticks = 0;
    std::string Hashes;
    std::optional<std::string> Dump;  ///< None until the fight has passed the tick of --dump.
};

/// Writes what the run leaves. Says why not, and answers false, when it cannot. A fight that has ended before the tick
/// of --dump fails the run, which would otherwise seem to have dumped nothing; after an error or a refusal, that is
/// what to report, and the dump is left out.
bool Save(const Options& options, const Trail& trail, bool hasEnded) {
    try {
        if (options.Hashes) WriteFile(*options.Hashes, trail.Hashes);
        if (options.Dump && !trail.Dump && hasEnded) {
            // A fight has a result from its settlement, within a tick, so it has a last tick.
            throw IoError("cannot write {0}: the fight has no tick {1}: its last is {2}", *options.Dump,
                          options.DumpTick, trail.Ticks - 1);
        }
        if (options.Dump && trail.Dump) WriteFile(*options.Dump, *trail.Dump);
        return true;
    } catch (const std::exception& error) {
        std::cerr << "tavro-check: " << error.what() << '\n';
        return false;
    }
}

/// For --replay: a name that is empty or ends in a folder would make a hidden file, NAME.replay being ".replay".
std::string NamesAFile(const std::string& name) {
    if (name.empty() || name.ends_with('/'))
        return Format("\"{0}\" names no file: give the replay's path without .replay", name);
    return "";
}

/// Why what the run is to leave could not be written, with the option that names it; or nothing. Asked before the
/// fight is played, and before anything is made where it should not be.
std::string WhyItCannotSave(const Options& options) {
    std::string why;
    if (options.Replay) why = WhyItCannotWrite("--replay", *options.Replay + std::string(ReplayExtension));
    if (why.empty() && options.Hashes) why = WhyItCannotWrite("--hashes", *options.Hashes);
    if (why.empty() && options.Dump) why = WhyItCannotWrite("--dump", *options.Dump);
    return why;
}

/// What the check logged at warning level and above. It is held back, so that bad input ends in a single line.
std::vector<std::string> Complaints;

std::shared_ptr<FightResult> Check(const Options& options, Trail& trail) {
    FightServer server;
    server.AfterTick = [&](const GameLogic& logic) {
        if (options.Hashes) trail.Hashes += Format("{0}\n", StateHash(logic));
        if (options.Dump && trail.Ticks == options.DumpTick) {
            trail.Dump = BaseSimulatorHelper(*logic.ServiceContainer, *logic.SimulatorService->World).DumpState();
        }
        ++trail.Ticks;
    };
    if (!server.InitConfig(options.Config)) {
        constexpr std::string_view whatItIs =
            "a configuration is the file that tavro-pack writes (tavro-pack CONTENT_DIR OUT_FILE)";
        if (!Complaints.empty() && std::filesystem::is_regular_file(options.Config)) {
            throw Error("{0}: {1}", Complaints.back(), whatItIs);
        }
        if (!Complaints.empty()) throw Error(Complaints.back());
        std::error_code ignored;
        const auto status = std::filesystem::status(options.Config, ignored);
        const std::string_view reason = !std::filesystem::exists(status)            ? ": there is no such file"
                                        : !std::filesystem::is_regular_file(status) ? ": it is not a file"
                                                                                    : "";
        throw Error("cannot load {0}{1}: {2}", options.Config, reason, whatItIs);
    }
    const size_t mostBytes = static_cast<size_t>(options.ReportLimitMib) << 20;
    const auto setUp = ParseFile(options.SetUp, mostBytes, FightServer::ConvertJsonToFightConstData);
    const std::vector<int32_t> playerIds = server.PlayerIdsOf(*setUp);
    auto frames = ParseFile(options.Frames, mostBytes, [&](std::string_view text) {
        return FightServer::ConvertJsonToFramesFor(text, playerIds);
    });
    try {
        return server.RunFightAndGetResult(GameLogic::FightVersion, setUp, std::move(frames), options.Replay);
    } catch (const std::exception& error) {
        throw Error("{0} with {1}: {2}", options.SetUp, options.Config, error.what());
    }
}

void HoldBackComplaints() {
    constexpr size_t most = 100;
    Log::SetSink([](LogLevel level, std::string_view message) {
        if (level >= LogLevel::Warning && Complaints.size() < most) Complaints.emplace_back(message);
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app(
        "Plays a reported fight again and prints its result as JSON, or null for a fight that it refuses to "
        "play. A report that it cannot read, it rejects: it prints nothing, and says why on stderr.",
        "tavro-check");
    AddVersion(app);
    app.add_option("--config", options.Config, "The configuration file that tavro-pack wrote")
        ->required()
        ->check(IsAName("file", "that tavro-pack wrote (tavro-pack CONTENT_DIR OUT_FILE)"));
    app.add_option("--setup", options.SetUp, "The fight's set-up, as JSON")
        ->required()
        ->check(IsAName("file", "of the fight's set-up"));
    app.add_option("--frames", options.Frames, "The frames of inputs, as JSON")
        ->required()
        ->check(IsAName("file", "of the fight's frames"));
    app.add_option("--replay", options.Replay, "Also save the fight as NAME.replay")
        ->type_name("NAME")
        ->check(CLI::Validator(NamesAFile, ""));
    app.add_option("--hashes", options.Hashes, "Also write the state hash of every tick, one to a line")
        ->type_name("FILE")
        ->check(IsAName("file", "to write the hashes in"));
    auto* dump = app.add_option("--dump", options.Dump, "Also write the whole state after one tick, as text")
                     ->type_name("FILE")
                     ->check(IsAName("file", "to write the state in"));
    app.add_option("--dump-tick", options.DumpTick, "The tick of --dump, counted as the lines of --hashes from 0")
        ->needs(dump)
        ->transform(WholeNumberIn(0, std::numeric_limits<int32_t>::max()));
    app.add_option("--report-limit", options.ReportLimitMib, "The most that --setup or --frames may take, in MiB")
        ->type_name("MIB")
        ->capture_default_str()
        ->transform(WholeNumberIn(1, 4096));
    app.add_flag("--verbose", options.IsVerbose, "Log every step as it happens");
    if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;
    if (const std::string why = WhyItCannotSave(options); !why.empty()) return ReportUsageError(app, why);

    if (!options.IsVerbose) HoldBackComplaints();
    Trail trail;
    try {
        const std::shared_ptr<FightResult> result = Check(options, trail);
        const bool hasEnded = result != nullptr;  // Not refused.
        if (!Save(options, trail, hasEnded)) return EXIT_FAILURE;
        for (const std::string& complaint : Complaints) std::cerr << complaint << '\n';
        std::cout << ToJson(result) << std::endl;
        return FinishOutput(app, result ? EXIT_SUCCESS : EXIT_FAILURE);
    } catch (const std::exception& error) {
        std::cerr << "tavro-check: " << error.what() << '\n';
        Save(options, trail, /*hasEnded=*/false);
        return EXIT_FAILURE;
    }
}
