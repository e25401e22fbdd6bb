#include "core/checked.h"

#include "core/error.h"

namespace tavro::detail {

void ThrowBadIndex(std::string_view what, int64_t index, size_t count) {
    throw OutOfRangeError("{0} has no entry {1}: it holds {2}", what, index, count);
}

void ThrowAbsent(std::string_view what) { throw DataError("{0} is missing", what); }

}  // namespace tavro::detail
