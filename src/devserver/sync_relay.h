#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace tavro {

/// How badly the relay's network behaves.
struct RelayOptions {
    /// The most that a client bears. It takes a relay that it has not heard from for 5 s as lost, and one that has
    /// not answered for 15 s after it asked for a seat as gone, while a seat comes two delays after the ask, each with
    /// its jitter; and since packets keep their order, one held back for the whole jitter holds back those behind it,
    /// so that a client that waits may hear nothing for twice the jitter.
    static constexpr int32_t MostDelayMs = 3'000;
    static constexpr int32_t MostJitterMs = 2'000;

    int32_t DelayMs = 0;                ///< Added to every packet, in each direction.
    int32_t JitterMs = 0;               ///< Up to this much more, at random. Packets keep their order.
    std::optional<int32_t> CutOffTick;  ///< The second player's connection is cut, once, at this tick.
};

/// A sync server for one `SyncRoom`, on a free loopback port and a thread of its own.
class SyncRelay {
public:
    explicit SyncRelay(const RelayOptions& options);

    /// "tcp://127.0.0.1:port".
    const std::string& Uri() const { return m_Uri; }

private:
    std::string m_Uri;
    std::jthread m_Thread;
};

}  // namespace tavro
