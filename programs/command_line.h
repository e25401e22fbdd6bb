#pragma once

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "fight/framework/game_logic.h"

// What every program does with its command line.

namespace tavro {

/// The exit status of a command line that cannot be run, as of any other tool.
inline constexpr int UsageErrorStatus = 2;

/// Of the programs together, and of the fights that they play.
inline std::string VersionText(std::string_view program) {
    return Format("{0} 1.0.0, fight version {1}", program, GameLogic::FightVersion);
}

/// Adds --version to a command line that has --help. Its name is what the program is called on the command line.
inline void AddVersion(CLI::App& app) {
    app.set_version_flag("--version", VersionText(app.get_name()), "Print the version and exit");
}

/// Tells of a command line that cannot be run: the program's name, what is wrong and where to look.
inline int ReportUsageError(const CLI::App& app, std::string_view message) {
    std::cerr << Format("{0}: {1}\nSee {0} --help.\n", app.get_name(), message);
    return UsageErrorStatus;
}

/// The status to exit with: `status`, unless what the program printed could not be written (to a full disk, a closed
/// pipe), which fails the run and is said on stderr.
inline int FinishOutput(const CLI::App& app, int status) {
    if (std::cout.flush()) return status;
    std::cerr << Format("{0}: cannot write the standard output\n", app.get_name());
    return EXIT_FAILURE;
}

/// Parses the command line. Returns the status to exit with at once: 0 after --help or --version, which print to
/// stdout, and UsageErrorStatus when it cannot be run. None when the program goes on.
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& requested) {
        return FinishOutput(app, app.exit(requested));
    } catch (const CLI::ParseError& error) {
        // The parser checks what is required before what is unknown, but a mistyped option is the likelier mistake
        // and may be what left the other missing.
        const std::vector<std::string> unknown = app.remaining(true);
        if (!unknown.empty()) return ReportUsageError(app, CLI::ExtrasError(unknown).what());
        return ReportUsageError(app, error.what());
    }
}

}  // namespace tavro
