#include "core/relative_path.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/text.h"

namespace tavro {

bool IsSafeRelativePath(std::string_view name) {
    const auto isForbidden = [](unsigned char character) {
        return character < ' ' || character == '\\' || character == ':';
    };
    const auto isPlainStep = [](const std::string& step) { return !step.empty() && step != "." && step != ".."; };
    return std::ranges::none_of(name, isForbidden) && std::ranges::all_of(Split(name, '/'), isPlainStep);
}

std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name, std::string_view what) {
    // Normal, so that a folder named with "." or ".." steps still holds the absolute paths that lie inside it.
    const std::filesystem::path root = std::filesystem::absolute(folder).lexically_normal();
    const std::filesystem::path given(name);
    const std::string relative =
        given.is_absolute() ? given.lexically_relative(root).generic_string() : std::string(name);
    if (!IsSafeRelativePath(relative))
        throw ArgumentError("'{0}' cannot be the name of {1} within {2}", name, what, folder);
    return root / relative;
}

}  // namespace tavro
