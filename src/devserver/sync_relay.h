#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace tavro {

/// How badly the relay's network behaves.
struct RelayOptions {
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
