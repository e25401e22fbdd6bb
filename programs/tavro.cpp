#include <algorithm>
#include <cctype>
#include <iostream>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/game_entry.h"
#include "app/home_lock.h"
#include "command_line.h"
#include "core/file.h"
#include "core/json.h"
#include "core/log.h"
#include "core/relative_path.h"
#include "core/text.h"
#include "fight/framework/procedure_system.h"
#include "fight/framework/records/fight_result.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/replay_file.h"
#include "fight/framework/replay_name.h"
#include "fight/framework/services/simulator_service.h"
#include "fight/framework/world_system.h"
#include "platform/engine/stop_signals.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/resources/signing.h"
#include "platform/framework/setting_store.h"
#include "platform/sdl/sdl_backend.h"
#include "presentation/fight_component.h"
#include "presentation/fight_events.h"
#include "presentation/fight_wait.h"

using namespace tavro;
using namespace std::chrono_literals;

namespace {

struct Options {
    std::string Server;
    std::string Key;
    std::filesystem::path Data = "data";
    std::filesystem::path Content = "sample/content";
    std::filesystem::path Home = "build/player";

    // For the script.
    std::string Fight;
    std::string Replay;
    std::string SaveReplay;
    bool IsAuto = false;

    bool IsVerbose = false;
    bool IsHeadless = false;
    std::optional<int32_t> Frames;
    std::filesystem::path Screenshot;
    std::filesystem::path SaveFrames;

    /// How a second player starts, as a command for the shell.
    std::string SecondPlayer;
};

/// An error fails the run and, when there is no display to show what came of it, ends it.
bool HasLoggedError = false;

/// Whether the run saw a fight to its end, and so saved what it was asked to: kept across restarts of the application.
bool HasAFightEnded = false;

/// A message without the script's stack that it may end with: the stack that the script's errors carry for their
/// reports, or that of an error in the script.
std::string_view WithoutStack(std::string_view message) {
    for (const std::string_view stack : {"\nILStack:", "\nstack traceback:"})
        message = message.substr(0, message.find(stack));
    return message;
}

/// Only warnings and errors reach the terminal unless asked for, or they would bury the lines printed for the user; and
/// the script's stack only when asked for, so that an error that the script gives the user reads as one line.
void WatchTheLog(bool isVerbose) {
    const LogLevel lowest = isVerbose ? LogLevel::Debug : LogLevel::Warning;
    Log::SetSink([toStderr = Log::StderrSink(lowest), isVerbose](LogLevel level, std::string_view message) {
        toStderr(level, isVerbose ? message : WithoutStack(message));
        if (level >= LogLevel::Error) HasLoggedError = true;
    });
}

/// Watches one run for the sake of the command line: reports its fights, and ends it when the options say so.
class Supervisor {
public:
    Supervisor(const Options& options, Application& application) : m_Options(options), m_Engine(application.Engine) {
        auto& settings = application.Framework.Get<SettingStore>();
        settings.SetString("Launch.Fight", options.Fight);
        settings.SetString("Launch.Replay", options.Replay);
        settings.SetString("Launch.SaveReplay", options.SaveReplay);
        settings.SetBool("Launch.Auto", options.IsAuto);

        auto& events = application.Framework.Get<EventBus>();
        m_FightEnd = events.Subscribe<FightEndEventArgs>([this](const FightEndEventArgs&) { ReportFight(); });
        m_FrameEnd = m_Engine.On(FramePhase::EndOfFrame, [this] { EndFrame(); });
    }

private:
    void ReportFight() {
        // Stopped by a signal in the frame that ended the fight, it leaves the fight as unfinished.
        if (StopSignals::Received() != 0) return;
        m_HasFightEnded = HasAFightEnded = true;
        const WorldSystem& world = *GameEntry::Fight->GetLogicWorld();
        std::cout << ToJson(world.ProcedureSystem->FightResult) << std::endl;
        if (!m_Options.SaveFrames.empty()) WriteFile(m_Options.SaveFrames, ToJson(world.SimulatorService->FrameRecord));
        // The script shows the result, and saves the replay, in the frames that follow.
        if (m_Options.IsHeadless && !m_Options.Frames) m_LastFrame = m_FramesSinceFightBegan + 30;
        m_FightEndedInFrame = m_FramesSinceFightBegan + 1;
    }

    void EndFrame() {
        if (StopSignals::Received() != 0) return;
        if (HasLoggedError && m_Options.IsHeadless) return m_Engine.RequestQuit();
        m_Wait.Watch(FightWait::StageOf(GameEntry::Fight, m_HasFightEnded), std::chrono::steady_clock::now());
        // The first time, the terminal says how to start a second player.
        if (m_Wait.ShouldTellHowToJoin()) std::cerr << "Waiting for a second player. " << HowToJoin() << std::endl;

        if (m_Wait.IsFighting() || m_FramesSinceFightBegan > 0) ++m_FramesSinceFightBegan;
        if (m_Options.IsHeadless) WaitForTheFight();
        if (m_FramesSinceFightBegan == m_LastFrame) TakeTheScreenshot();
        if (m_FramesSinceFightBegan == QuitFrame()) m_Engine.RequestQuit();
    }

    /// The last frame; or the one after it when the fight ended in it, since the script saves the replay a frame later.
    std::optional<int32_t> QuitFrame() const {
        if (!m_LastFrame) return std::nullopt;
        const bool savesTheReplayNext = !m_Options.SaveReplay.empty() && m_FightEndedInFrame == m_LastFrame;
        return *m_LastFrame + (savesTheReplayNext ? 1 : 0);
    }

    void TakeTheScreenshot() const {
        if (m_Options.Screenshot.empty()) return;
        SavePng(m_Engine.CaptureScreen(), m_Options.Screenshot);
        std::cerr << Format("The screenshot is in {0}; the fight {1}.\n", m_Options.Screenshot.string(),
                            m_HasFightEnded ? "had ended" : "had not ended");
    }

    /// Without a display, frames would race ahead of the server until the first fight, and nobody could answer a
    /// confirm window: every wait for a fight, the first or one after a fight was lost, ends alike.
    void WaitForTheFight() {
        if (m_FramesSinceFightBegan == 0) std::this_thread::sleep_for(2ms);
        switch (m_Wait.Overdue()) {
            case FightWait::Wait::Nothing: return;
            case FightWait::Wait::Fight:
                return Log::Error("no fight began within {0} seconds", FightWait::LongestForAFight.count());
            case FightWait::Wait::Seat:
                return Log::Error(
                    "no seat on the sync server came free within {0} seconds: try again later, or end "
                    "one of the clients that hold the seats",
                    FightWait::LongestForASeat.count());
            // The command that it printed may name a server that stops with this client, as that of scripts/play does.
            case FightWait::Wait::Partner:
                return Log::Error(
                    "no second player came within {0} seconds of this client's seat: start it again, "
                    "and the second player within {0} seconds by the command that it prints as it waits",
                    FightWait::LongestForAPartner.count());
        }
    }

    std::string HowToJoin() const { return "To start one, run: " + m_Options.SecondPlayer; }

    const Options& m_Options;
    Engine& m_Engine;
    FightWait m_Wait{std::chrono::steady_clock::now(), m_Options.Fight == "coop"};
    int32_t m_FramesSinceFightBegan = 0;
    std::optional<int32_t> m_LastFrame = m_Options.Frames;
    bool m_HasFightEnded = false;
    std::optional<int32_t> m_FightEndedInFrame;
    Subscription m_FightEnd;
    Subscription m_FrameEnd;
};

void Play(const Options& options) {
    SdlBackend backend({.Headless = options.IsHeadless,
                        .FixedFrameTime = options.IsHeadless ? std::optional(0.03f) : std::nullopt,
                        .KeepsRealTime = options.Fight == "coop"});
    const ApplicationSettings settings{
        .Engine = {.DataFolder = options.Data, .PersistentFolder = options.Home},
        .Resources = {.Mode = ResourceMode::Updatable,
                      .PackageFolder = options.Content,
                      .CacheFolder = options.Home / "downloads",
                      .PublicKey = options.Key},
        .Sdk = {.ProductionServerUrl = options.Server},
        .Adverts = {.RewardedAdUnitId = "sample"},
        .ServerAdvice = Format("the server at {0} cannot be used: start tavro-devserver and pass the address and key "
                               "that it prints as --server and --key, or use scripts/play, which does both; else "
                               "check --server",
                               options.Server),
        .KeyAdvice =
            "the key given as --key is not the server's: pass the key that tavro-devserver printed, or use "
            "scripts/play, which passes it",
    };
    std::optional<Supervisor> supervisor;
    RunApplication(backend, settings, [&](Application& application) { supervisor.emplace(options, application); });
}

/// For --replay and --save-replay: the name is looked up in HOME/Replay, which it must not leave.
std::string NamesAReplay(const std::string& name) {
    if (IsSafeRelativePath(name)) return "";
    return Format("'{0}' cannot be the name of a replay: give a name within HOME/Replay", name);
}

std::string IsAKey(const std::string& key) {
    if (IsPublicKey(key)) return "";
    return Format("'{0}' is no public key: that has 64 hexadecimal digits, as tavro-devserver prints", key);
}

void AddOptions(CLI::App& app, Options& options) {
    // The menu's names of the fights, in its order, so that --help maps one to the other.
    auto* fight = app.add_option("--fight", options.Fight,
                                 "Skip the menu and play this sample fight: level (Skyway), pvp (Duel), score_match "
                                 "(Turkey shoot), plane_battle (Dogfight) or coop (Two abreast), which needs two "
                                 "clients");
    fight->check(CLI::IsMember({"level", "pvp", "score_match", "plane_battle", "coop"}));
    app.add_option("--replay", options.Replay, "Skip the menu and play HOME/Replay/NAME.replay")
        ->type_name("NAME")
        ->check(CLI::Validator(NamesAReplay, ""))
        ->excludes(fight);
    app.add_flag("--auto", options.IsAuto, "Begin each fight under auto-fight");
    app.add_option("--save-replay", options.SaveReplay, "Save each finished fight as HOME/Replay/NAME.replay")
        ->type_name("NAME")
        ->check(CLI::Validator(NamesAReplay, ""));
    app.add_option("--save-frames", options.SaveFrames, "Save each finished fight's inputs, for tavro-check")
        ->type_name("FILE")
        ->check(IsAName("file", "to save each finished fight's inputs in"));
    app.add_flag("--verbose", options.IsVerbose, "Log everything, not only warnings and errors");
    app.add_flag(
        "--headless", options.IsHeadless,
        "With no display: play one fight under auto-fight, as fast as the machine can; a fight for two in real time");
    auto* frames = app.add_option("--frames", options.Frames, "Quit this many frames after the first fight begins");
    frames->transform(WholeNumberIn(1, std::numeric_limits<int32_t>::max()));
    app.add_option("--screenshot", options.Screenshot, "Save the last frame of such a run as a PNG")
        ->type_name("FILE")
        ->check(IsAName("file", "to save the last frame in"));

    auto& places = *app.add_option_group("Where things are", "scripts/play passes these.");
    places.add_option("--server", options.Server, "The address that tavro-devserver prints")
        ->required()
        ->check(IsAName("address", "that tavro-devserver prints"));
    places.add_option("--key", options.Key, "The public key that it prints")
        ->required()
        ->check(CLI::Validator(IsAKey, ""));
    places.add_option("--data", options.Data, "What is built into the client")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    places.add_option("--content", options.Content, "The resources that it ships with")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    places.add_option("--home", options.Home, "Its settings and downloads")
        ->capture_default_str()
        ->check(IsAName("folder", "that keeps the client's settings and downloads"));
}

/// A name given with the extension that it is saved under means the same name without it.
void LeaveOutReplayExtension(std::string& name) {
    if (name.size() > ReplayExtension.size() && name.ends_with(ReplayExtension)) {
        name.resize(name.size() - ReplayExtension.size());
    }
}

/// What would make the run fail only once a fight had been played for nothing, or once something had been written or
/// read where it should not: the reason, with the option that it is about, or nothing.
std::string WhyItCannotRun(const Options& options) {
    // Before anything is written under the home, which by default is as relative as the data.
    if (!std::filesystem::is_directory(options.Data / "BuiltIn")) {
        return Format(
            "the folder '{0}' holds no data of the client: pass --data with the checkout's folder data, as "
            "scripts/play does",
            options.Data.string());
    }
    const std::filesystem::path replays = options.Home / "Replay";
    std::string why;
    if (!options.Replay.empty()) why = WhyOptionFails("--replay", [&] { ReplayPathIn(replays, options.Replay); });
    if (why.empty() && !options.SaveReplay.empty()) {
        why = WhyOptionFails("--save-replay",
                             [&] { RequireWritable(ReplayFileIn(replays, options.SaveReplay), MissingFolder::Made); });
    }
    // Only the folder that holds replays is made.
    if (why.empty() && !options.SaveFrames.empty()) why = WhyItCannotWrite("--save-frames", options.SaveFrames);
    if (why.empty() && !options.Screenshot.empty()) why = WhyItCannotWrite("--screenshot", options.Screenshot);
    return why;
}

/// Of a word for the shell: as it is when the shell takes it so, else in single quotes.
std::string ShellQuoted(const std::string& word) {
    const bool isPlain = !word.empty() && std::ranges::all_of(word, [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) ||
               std::string_view("/._-+=:,@%").find(character) != std::string_view::npos;
    });
    if (isPlain) return word;
    std::string quoted = "'";
    for (const char character : word) quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return quoted + "'";
}

/// The command that starts a second player beside this one, from any folder: the same program, server and folders,
/// and a home of its own beside this one's, named for it.
std::string SecondPlayerCommand(const Options& options, const std::filesystem::path& program) {
    const auto whole = [](const std::filesystem::path& path) {
        return std::filesystem::absolute(path).lexically_normal();
    };
    std::filesystem::path home = whole(options.Home);
    if (!home.has_filename()) home = home.parent_path();
    std::vector<std::string> words = {program.has_parent_path() ? whole(program).string() : program.string(),
                                      "--server",
                                      options.Server,
                                      "--key",
                                      options.Key,
                                      "--data",
                                      whole(options.Data),
                                      "--content",
                                      whole(options.Content),
                                      "--home",
                                      home.string() + "-second",
                                      "--fight",
                                      "coop"};
    if (options.IsHeadless) words.emplace_back("--headless");
    std::string command;
    for (const std::string& word : words) command += (command.empty() ? "" : " ") + ShellQuoted(word);
    return command;
}

/// For a failure at start-up that the user can mend: what to do about it, or nothing.
std::string WhatToDoAbout(const std::exception& error, const Options& options) {
    if (dynamic_cast<const NoDisplayError*>(&error) && !options.IsHeadless) {
        return "to play with no display, add --headless, which plays one fight under auto-fight; scripts/play "
               "--headless does the same";
    }
    return "";
}

/// A run that ends before any fight has, having been asked to save one, would otherwise say nothing of it.
void TellOfWhatWasNotSaved(const Options& options) {
    std::string unsaved = options.SaveFrames.string();
    if (!options.SaveReplay.empty()) {
        unsaved += (unsaved.empty() ? "" : " or ") + ReplayFileIn(options.Home / "Replay", options.SaveReplay);
    }
    if (HasAFightEnded || unsaved.empty()) return;
    std::cerr << Format("No fight had ended, so nothing was saved in {0}.\n", unsaved);
}

/// A replay that is missing or unreadable ends the run before it starts, in one line: the script would show the menu.
void RequireReplay(const Options& options) {
    const std::filesystem::path path = ReplayFileIn(options.Home / "Replay", options.Replay);
    if (!std::filesystem::exists(path)) throw IoError("there is no replay '{0}': {1} is missing", options.Replay, path);
    LoadReplayFile(path);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("The Tavro client. It prints the result of each fight as JSON.", "tavro");
    AddVersion(app);
    app.option_defaults()->take_last();
    AddOptions(app, options);
    if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;
    LeaveOutReplayExtension(options.Replay);
    LeaveOutReplayExtension(options.SaveReplay);
    if (const std::string why = WhyItCannotRun(options); !why.empty()) return ReportUsageError(app, why);
    if (!options.Screenshot.empty() && !options.Frames && !options.IsHeadless) {
        return ReportUsageError(app, "--screenshot needs --frames or --headless");
    }
    std::optional<HomeLock> home;
    if (const std::string why = WhyOptionFails("--home", [&] { home.emplace(options.Home); }); !why.empty()) {
        return ReportUsageError(app, why);
    }

    if (options.IsHeadless) options.IsAuto = true;
    if (options.IsHeadless && options.Fight.empty() && options.Replay.empty()) options.Fight = "level";
    StopSignals::Catch();
    try {
        options.SecondPlayer = SecondPlayerCommand(options, argv[0]);
        if (!options.Replay.empty()) RequireReplay(options);
        WatchTheLog(options.IsVerbose);
        Play(options);
        // What was printed before the signal came is kept; nothing that it cut short was written.
        std::cout.flush();
        TellOfWhatWasNotSaved(options);
        StopSignals::EndAsReceived();
        return FinishOutput(app, HasLoggedError ? EXIT_FAILURE : EXIT_SUCCESS);
    } catch (const std::exception& error) {
        std::cerr << "tavro: " << error.what() << '\n';
        if (const std::string advice = WhatToDoAbout(error, options); !advice.empty()) {
            std::cerr << "tavro: " << advice << '\n';
        }
        StopSignals::EndAsReceived();
        return EXIT_FAILURE;
    }
}
