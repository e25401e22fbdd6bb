#pragma once

#include <cstdint>
#include <string>

namespace tavro {

class Packet;
class TcpChannel;

/// Turns every packet that arrives on one channel into a `HandlePacketEventArgs`.
struct PacketHandler {
    /// It takes packets of any id.
    int32_t Id() const { return 0; }
    void Handle(const TcpChannel& sender, const Packet& packet) const;

    std::string Channel;
};

}  // namespace tavro
