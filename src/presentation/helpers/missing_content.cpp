/*
 * Logs a warning for content that is absent, remembering the finished messages for the life of the
 * program so that repeats stay silent.
 */
#include "presentation/helpers/missing_content.h"

#include <set>
#include <string>

#include "core/log.h"
#include "core/text.h"

namespace tavro {

void ReportMissingContent(std::string_view owner, std::string_view kind, std::string_view name) {
    static std::set<std::string> reported;
    const auto [message, isNew] = reported.insert(Format("'{0}' has no {1} '{2}'", owner, kind, name));
    if (isNew) Log::Write(LogLevel::Warning, *message);
}

}  // namespace tavro
