#pragma once

#include <chrono>
#include <string>

namespace tavro {

/// Times stretches of work for the log.
class Stopwatch {
public:
    /// The time since the last lap or the start, as "00:00:01.2345678".
    std::string Lap();

private:
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
};

}  // namespace tavro
