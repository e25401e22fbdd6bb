#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/network/packet_codec.h"

namespace tavro {

/// Cuts a stream that arrives in arbitrary pieces into packets. It buffers only what has arrived, whatever length a
/// header claims.
class PacketReader {
public:
    explicit PacketReader(IPacketCodec& codec) : m_Codec(codec) {}

    void Append(std::string_view bytes);
    /// The next whole packet that the codec accepts, or null when more bytes are needed. Throws `DataError` when the
    /// framing is lost, and passes on what the codec throws.
    Pooled<Packet> Next();
    bool HasPartialPacket() const { return m_Header != nullptr || m_Position < m_Buffer.size(); }

private:
    bool ReadHeader();
    std::optional<std::string_view> Take(int32_t count);

    IPacketCodec& m_Codec;
    std::string m_Buffer;
    size_t m_Position = 0;
    Pooled<IPacketHeader> m_Header;  ///< Of the packet whose body is awaited.
};

}  // namespace tavro
