/*
 * Raises the errors behind the checked accessors, so that their wording stays in one place.
 */
#include "core/checked.h"

#include "core/error.h"

namespace tavro {

void RequireAtMost(std::string_view counted, int64_t count, int64_t most, std::string_view where) {
    // The limit itself is allowed: with `most` 10, a count of 10 passes and 11 is refused.
    if (count <= most) return;
    if (where.empty()) throw LimitError("{0}: {1} is more than {2}", counted, count, most);
    throw LimitError("{0}: {1}: {2} is more than {3}", where, counted, count, most);
}

}  // namespace tavro

namespace tavro::detail {

void ThrowBadIndex(std::string_view what, int64_t index, size_t count) {
    throw OutOfRangeError("{0} has no entry {1}: it holds {2}", what, index, count);
}

void ThrowAbsent(std::string_view what) { throw DataError("{0} is missing", what); }

}  // namespace tavro::detail
