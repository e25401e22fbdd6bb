#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/reference_pool.h"

namespace tavro {

class TcpChannel;

/// One unit of traffic on a channel.
class Packet : public IReference {
public:
    virtual int32_t Id() const = 0;
};

/// The fixed-size start of a received packet.
class IPacketHeader : public IReference {
public:
    /// How many bytes follow the header.
    virtual int32_t PacketLength() const = 0;
};

/// The application's side of a channel: its wire format and its heartbeat. Every call comes on the main thread, and an
/// exception thrown while coding becomes an error of the channel.
class IPacketCodec {
public:
    virtual ~IPacketCodec() = default;

    virtual int32_t PacketHeaderLength() const = 0;

    /// The channel has been created.
    virtual void Initialize(TcpChannel& channel) = 0;
    /// The channel is being destroyed.
    virtual void Shutdown() = 0;
    /// The channel is about to connect: the moment to set its buffer sizes.
    virtual void PrepareForConnecting() = 0;
    /// Sends one heartbeat. False when none went out, so that it is not counted as unanswered.
    virtual bool SendHeartBeat() = 0;

    /// Appends the packet's bytes to `destination`. May release the packet once it has succeeded.
    virtual bool Serialize(Pooled<Packet>& packet, std::string& destination) = 0;
    /// `source` is `PacketHeaderLength()` bytes. No header, or a negative length, means that the framing is lost.
    virtual Pooled<IPacketHeader> DeserializePacketHeader(std::string_view source) = 0;
    /// `source` is `header->PacketLength()` bytes. No packet drops this one and leaves the channel open.
    virtual Pooled<Packet> DeserializePacket(Pooled<IPacketHeader> header, std::string_view source) = 0;
};

}  // namespace tavro
