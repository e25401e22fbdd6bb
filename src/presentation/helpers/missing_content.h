#pragma once

#include <string_view>

namespace tavro {

/// Warns that `owner`, such as a prefab, lacks the `kind` of thing called `name`. Views meet the same gap many times a
/// second, so each is reported only once.
void ReportMissingContent(std::string_view owner, std::string_view kind, std::string_view name);

}  // namespace tavro
