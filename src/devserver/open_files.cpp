/*
 * Reads the process's descriptor limit and its list of open descriptors from Linux, and turns both
 * into plain counts.
 */
#include "devserver/open_files.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>

namespace tavro {
namespace {

size_t ToCount(rlim_t limit) {
    // A limit too large for size_t is clamped, not truncated.
    return limit == RLIM_INFINITY ? SIZE_MAX : static_cast<size_t>(std::min<rlim_t>(limit, SIZE_MAX));
}

size_t SoftLimit() {
    rlimit limit{};
    // A failed query counts as 0, so `FreeDescriptors` then reports none.
    return getrlimit(RLIMIT_NOFILE, &limit) == 0 ? ToCount(limit.rlim_cur) : 0;
}

/// Those open now, from the system's list of them, which the look itself adds one to.
size_t OpenDescriptors() {
    std::error_code error;
    std::filesystem::directory_iterator listed("/proc/self/fd", error);
    if (error) return 0;
    const auto count = static_cast<size_t>(std::distance(listed, std::filesystem::directory_iterator()));
    return count - std::min<size_t>(count, 1);
}

}  // namespace

size_t RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Read back, since setrlimit may have failed and left the old limit.
    return SoftLimit();
}

size_t FreeDescriptors() {
    const size_t soft = SoftLimit();
    // Soft 1024 with 30 open gives 994; more open than the limit gives 0 instead of wrapping.
    return soft - std::min(soft, OpenDescriptors());
}

}  // namespace tavro
