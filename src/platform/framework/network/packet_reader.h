#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/network/packet_codec.h"

namespace tavro {

/// How long a packet may take to arrive whole, from its first byte, whatever trickles in meanwhile, unless a reader is
/// told otherwise: either end of a connection holds its peer to it, so that a peer cannot hold the connection open
/// with a packet that it never finishes.
inline constexpr std::chrono::milliseconds DefaultPacketTimeout{5'000};

/// Cuts a stream that arrives in arbitrary pieces into packets. It buffers only what has arrived, and refuses a header
/// that claims more than `maxPacketLength` bytes to follow, so that a peer cannot make it hold more.
class PacketReader {
public:
    /// Far more than any message of ours: the largest that the sync relay sends (SyncRoom::MostMissedFramesBytes) is
    /// held to it.
    static constexpr int32_t DefaultMaxPacketLength = 16 << 20;

    explicit PacketReader(IPacketCodec& codec, int32_t maxPacketLength = DefaultMaxPacketLength)
        : m_Codec(codec), m_MaxPacketLength(maxPacketLength) {}

    void Append(std::string_view bytes);
    /// The next whole packet that the codec accepts, or null when more bytes are needed. Throws `DataError` when the
    /// framing is lost, and passes on what the codec throws.
    Pooled<Packet> Next();
    bool HasPartialPacket() const { return m_Header != nullptr || m_Position < m_Buffer.size(); }
    /// How many whole packets have been read, those that the codec dropped among them.
    int64_t PacketsRead() const { return m_PacketsRead; }

private:
    bool ReadHeader();
    std::optional<std::string_view> Take(int32_t count);

    IPacketCodec& m_Codec;
    int32_t m_MaxPacketLength;
    std::string m_Buffer;
    size_t m_Position = 0;
    Pooled<IPacketHeader> m_Header;  ///< Of the packet whose body is awaited.
    int64_t m_PacketsRead = 0;
};

}  // namespace tavro
