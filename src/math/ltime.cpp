/*
 * Takes each reading through Now, so a clock set by SetClock drives all the figures. DoStart sets
 * the zero that the elapsed times count from.
 */
#include "math/ltime.h"

namespace tavro {

void LTime::DoStart(bool isClientMode) {
    m_InitTime = Now();
    IsClientMode = isClientMode;
}

void LTime::DoUpdate(float /*deltaTime*/) {
    using Seconds = std::chrono::duration<double>;
    // One reading serves the whole update, so no time is lost between two frames.
    const TimePoint now = Now();
    DeltaTime = static_cast<float>(Seconds(now - m_LastFrameTime).count());
    TimeSinceLevelLoad = static_cast<float>(Seconds(now - m_InitTime).count());
    m_LastFrameTime = now;
    ++FrameCount;
}

int64_t LTime::RealtimeSinceStartupMs() {
    // Part milliseconds are dropped: 1.9999 seconds gives 1999.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now() - m_InitTime).count();
}

void LTime::SetClock(Clock clock) { m_Clock = std::move(clock); }

LTime::TimePoint LTime::Now() { return m_Clock ? m_Clock() : std::chrono::system_clock::now(); }

}  // namespace tavro
