#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace tavro {

/// The wall clock beside the fight logic. It paces multiplayer and times pings, and never feeds fight state.
///
/// There is one for the whole process, and it is not monotonic: a monotonic clock stops while a phone sleeps.
class LTime {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    /// Makes this moment the clock's zero.
    static void DoStart(bool isClientMode);
    static void DoUpdate(float deltaTime);

    /// Whole milliseconds since DoStart.
    static int64_t RealtimeSinceStartupMs();

    /// Reads the time from `clock` from now on; an empty one restores the system's.
    static void SetClock(Clock clock);

    static inline int32_t FrameCount = 0;
    static inline float DeltaTime = 0;
    static inline float TimeSinceLevelLoad = 0;
    static inline bool IsClientMode = false;

private:
    static TimePoint Now();

    static inline Clock m_Clock;
    static inline TimePoint m_InitTime;
    static inline TimePoint m_LastFrameTime;
};

/// How the fight logic starts and advances the clock.
namespace Util::Utils {

inline void StartServices() { LTime::DoStart(false); }
inline void UpdateServices(float deltaTime) { LTime::DoUpdate(deltaTime); }

}  // namespace Util::Utils
}  // namespace tavro
