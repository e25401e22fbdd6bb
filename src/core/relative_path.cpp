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
    if (!IsSafeRelativePath(name)) throw ArgumentError("'{0}' cannot be the name of {1}", name, what);
    return folder / name;
}

}  // namespace tavro
