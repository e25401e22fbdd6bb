#pragma once

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file.h"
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

/// How the user runs the program: as it was called, so that one that is not on the PATH is named by its path. A script
/// that passes its options on to the program says in TAVRO_COMMAND how it is called itself (scripts/play).
inline std::string& CommandName() {
    static std::string name;
    return name;
}

/// Tells of a command line that cannot be run: the program's name, what is wrong and where to look.
inline int ReportUsageError(const CLI::App& app, std::string_view message) {
    const std::string& command = CommandName().empty() ? app.get_name() : CommandName();
    std::cerr << Format("{0}: {1}\nSee {2} --help.\n", app.get_name(), message, command);
    return UsageErrorStatus;
}

/// Checks an option's whole number, from `least` to `most`, as every program reads one: in decimal, with an optional
/// sign. A word that is no number is told so, not called out of range as by the parser's Range. It is a transform, so
/// that the parser is given the number's plain form, since it would read "010" as octal.
inline CLI::Validator WholeNumberIn(int64_t least, int64_t most) {
    const auto check = [least, most](std::string& text) -> std::string {
        const std::optional<int64_t> number = ParseLong(text);
        if (number && *number >= least && *number <= most) {
            text = ToText(*number);
            return "";
        }
        std::string_view digits = Trim(text);
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        const bool isNumber = number || (!digits.empty() && std::ranges::all_of(digits, [](char character) {
                                  return std::isdigit(static_cast<unsigned char>(character));
                              }));
        if (isNumber) return Format("{0} is not in range {1} to {2}", text, least, most);
        return Format("'{0}' is not a number: give a whole number in range {1} to {2}", text, least, most);
    };
    return CLI::Validator(check, Format("INT in [{0} - {1}]", least, most));
}

/// For a name that the program reads, writes or serves: an empty one would be taken for no name at all, or be found
/// missing only once the work has begun. The advice reads "give the WHAT PURPOSE".
inline CLI::Validator IsAName(std::string_view what, std::string_view purpose) {
    return CLI::Validator([message = Format("an empty name is no {0}: give the {0} {1}", what, purpose)](
                              const std::string& name) { return name.empty() ? message : ""; },
                          "");
}

/// What `require` raises, as a line about the option that it checks; or nothing. For what the command line names that
/// would fail only once the work is done, or once something was made where it should not be.
inline std::string WhyOptionFails(std::string_view option, const auto& require) {
    try {
        require();
        return "";
    } catch (const Error& error) {
        return Format("{0}: {1}", option, error.what());
    }
}

/// Of a file that the program is to write, where only a folder that stands already takes it: a missing one is more
/// likely mistyped than meant, and one made at a mistyped name would be left behind.
inline std::string WhyItCannotWrite(std::string_view option, const std::filesystem::path& path) {
    return WhyOptionFails(option, [&] { RequireWritable(path); });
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
    if (const char* script = std::getenv("TAVRO_COMMAND"); script && *script) {
        CommandName() = script;
    } else if (argc > 0 && std::string_view(argv[0]).find('/') != std::string_view::npos) {
        CommandName() = argv[0];
    }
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
