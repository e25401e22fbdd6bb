#pragma once

#include <filesystem>
#include <string_view>

// Names from outside (a list, a script, a peer) that pick a file within a folder of ours.

namespace tavro {

/// Whether the name is a relative path, written with "/", that stays inside the folder it is looked up in: it has no
/// empty, "." or ".." step, and no backslash, colon or control character.
bool IsSafeRelativePath(std::string_view name);

/// Where `name` leads within `folder`, absolute: a safe relative path, or an absolute one that lies inside the folder.
/// Raises an ArgumentError that says "'name' cannot be the name of `what`" for any other.
std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name, std::string_view what);

}  // namespace tavro
