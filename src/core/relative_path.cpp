#include "core/relative_path.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/file.h"
#include "core/text.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

/// The longest step that the file system at `path` takes, asked of the nearest folder on the way that exists.
size_t LongestStepAt(fs::path path) {
    std::error_code ignored;
    while (!fs::exists(path, ignored) && path.has_relative_path()) path = path.parent_path();
    const long most = pathconf(path.c_str(), _PC_NAME_MAX);
    return most > 0 ? static_cast<size_t>(most) : NAME_MAX;
}

/// Whether a name would be too long, in any step or whole, once its suffix and a temporary name are added.
bool IsTooLong(const fs::path& root, const std::string& relative, std::string_view suffix) {
    const size_t room = suffix.size() + PartialFile::NameRoom;
    const size_t longestStep = LongestStepAt(root);
    const std::vector<std::string> steps = Split(relative, '/');
    const auto isTooLong = [&](const std::string& step) { return step.size() > longestStep; };
    return std::ranges::any_of(steps, isTooLong) || steps.back().size() + room > longestStep ||
           root.native().size() + 1 + relative.size() + room >= PATH_MAX;
}

/// Why the place that `file` reaches, through every link on its way, does not lie in the folder; empty when it does.
std::string WhyOutside(const fs::path& root, const fs::path& file) {
    std::error_code error;
    const fs::path place = fs::weakly_canonical(file, error);
    const fs::path folder = error ? fs::path() : fs::weakly_canonical(root, error);
    if (error) return Format("it cannot be looked up: {0}", error.message());
    const fs::path within = place.lexically_relative(folder);
    if (within.empty() || *within.begin() == "..") return "a link on its way leads out of the folder";
    return "";
}

}  // namespace

bool IsSafeRelativePath(std::string_view name) {
    const auto isForbidden = [](unsigned char character) {
        return character < ' ' || character == '\\' || character == ':';
    };
    const auto isPlainStep = [](const std::string& step) { return !step.empty() && step != "." && step != ".."; };
    return std::ranges::none_of(name, isForbidden) && std::ranges::all_of(Split(name, '/'), isPlainStep);
}

std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name, std::string_view what,
                                   std::string_view suffix) {
    // Normal, so that a folder named with "." or ".." steps still holds the absolute paths that lie inside it.
    const std::filesystem::path root = std::filesystem::absolute(folder).lexically_normal();
    const std::filesystem::path given(name);
    const std::string relative =
        given.is_absolute() ? given.lexically_relative(root).generic_string() : std::string(name);
    if (!IsSafeRelativePath(relative))
        throw ArgumentError("'{0}' cannot be the name of {1} within {2}", name, what, folder);
    if (IsTooLong(root, relative, suffix)) {
        throw ArgumentError("'{0}' cannot be the name of {1} within {2}: it is too long for the file system", name,
                            what, folder);
    }
    if (const std::string why = WhyOutside(root, root / (relative + std::string(suffix))); !why.empty()) {
        throw ArgumentError("'{0}' cannot be the name of {1} within {2}: {3}", name, what, folder, why);
    }
    return root / relative;
}

}  // namespace tavro
