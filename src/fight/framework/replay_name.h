#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavro {

/// Where the replay of that name lies in `folder`, without the ".replay". The names come from scripts, so this raises
/// an ArgumentError unless the name is a relative path that stays inside the folder.
std::string ReplayPathIn(const std::filesystem::path& folder, std::string_view name);

}  // namespace tavro
