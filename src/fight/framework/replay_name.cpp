#include "fight/framework/replay_name.h"

#include "core/relative_path.h"

namespace tavro {

std::string ReplayPathIn(const std::filesystem::path& folder, std::string_view name) {
    return PathInFolder(folder, name, "a replay", ReplayExtension).string();
}

}  // namespace tavro
