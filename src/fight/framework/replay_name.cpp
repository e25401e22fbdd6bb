/*
 * Turns a replay's name into a path; the second function builds on the first, so both refuse the
 * same names.
 */
#include "fight/framework/replay_name.h"

#include "core/relative_path.h"

namespace tavro {

std::string ReplayPathIn(const std::filesystem::path& folder, std::string_view name) {
    return PathInFolder(folder, name, "a replay", ReplayExtension).string();
}

std::string ReplayFileIn(const std::filesystem::path& folder, std::string_view name) {
    return ReplayPathIn(folder, name) + std::string(ReplayExtension);
}

}  // namespace tavro
