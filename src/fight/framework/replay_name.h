#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavro {

/// What ends the name of a replay's file.
inline constexpr std::string_view ReplayExtension = ".replay";

/// Where the replay of that name lies in `folder`, without the ".replay". The names come from scripts and command
/// lines, so this raises an ArgumentError unless the name is a relative path that stays inside the folder, links on its
/// way included, and that the file system can hold.
std::string ReplayPathIn(const std::filesystem::path& folder, std::string_view name);

/// The same with the ".replay": the file that is saved and loaded.
std::string ReplayFileIn(const std::filesystem::path& folder, std::string_view name);

}  // namespace tavro
