/*
 * Packs the rows of a content folder in memory, writes the result to one file and prints how many
 * rows it holds. Arguments that do not parse end the run before any content is read. An exception
 * during the work becomes one line on the error stream and a failing exit code.
 */
#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "command_line.h"
#include "core/file.h"
#include "fight/framework/check/content_folder.h"

using namespace tavro;

int main(int argc, char** argv) {
    std::string folder;
    std::string file;
    CLI::App app("Writes the configuration file of tavro-check from the rows of a content folder.", "tavro-pack");
    AddVersion(app);
    app.add_option("CONTENT_DIR", folder, "The folder that holds Assets/")
        ->required()
        ->check(IsAName("folder", "that holds Assets/, such as sample/content"))
        ->check(CLI::ExistingDirectory);
    app.add_option("OUT_FILE", file, "The file to write")
        ->required()
        ->check(IsAName("file", "to write the configuration in"));
    if (const std::optional<int> status = ParseCommandLine(app, argc, argv)) return *status;
    // Tested before the packing, so that an unusable output path costs no work and is reported as
    // a usage error.
    if (const std::string why = WhyItCannotWrite("OUT_FILE", file); !why.empty()) return ReportUsageError(app, why);

    try {
        // The option check proved only that the folder exists. This one wants Assets directly
        // inside it.
        if (!std::filesystem::is_directory(std::filesystem::path(folder) / "Assets")) {
            throw IoError("{0} holds no folder Assets: give a content folder, such as sample/content", folder);
        }
        // The rows lay in many small pieces, which the allocator would keep from the system rather than give back:
        // kept, 100,000 small rows hold some 60 per cent more at the peak.
        const PackedContent packed = PackContentFolder(folder, [] { malloc_trim(0); });
        // Packing has finished by now, so an error in the content never reaches the write.
        WriteFile(file, packed.Bytes);
        std::cout << Format("{0}: {1} rows\n", file, packed.Rows);
        return FinishOutput(app, EXIT_SUCCESS);
    } catch (const std::exception& error) {
        std::cerr << "tavro-pack: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
