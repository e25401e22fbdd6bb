#pragma once

#include <filesystem>
#include <string_view>

// Names from outside (a list, a script, a peer) that pick a file within a folder of ours.

namespace tavro {

/// Whether the name is a relative path, written with "/", that stays inside the folder it is looked up in: it has no
/// empty, "." or ".." step, and no backslash, colon or control character.
bool IsSafeRelativePath(std::string_view name);

/// Where `name` leads within `folder`, absolute: a safe relative path, or an absolute one that lies inside the folder.
/// `suffix` is what the caller adds to its last step (".replay"), and the file may be written under a temporary name.
///
/// Raises an ArgumentError that says "'name' cannot be the name of `what` within `folder`" for any other name, and
/// also, saying why, for one that a link on its way leads out of the folder (links that stay inside are followed), or
/// that is too long for the file system. What stands at the name is asked when this is called, so a name checked before
/// a long task is checked again when the task ends.
std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name, std::string_view what,
                                   std::string_view suffix = {});

}  // namespace tavro
