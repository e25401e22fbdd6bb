#include "core/stopwatch.h"

#include <utility>

#include "core/text.h"

namespace tavro {

std::string Stopwatch::Lap() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::hh_mm_ss time(std::chrono::duration_cast<Ticks>(now - std::exchange(m_Start, now)));
    return Format("{0:02}:{1:02}:{2:02}.{3:07}", time.hours().count(), time.minutes().count(), time.seconds().count(),
                  time.subseconds().count());
}

}  // namespace tavro
