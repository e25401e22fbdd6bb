/*
 * Cuts packets from buffered bytes in two alternating steps: a header of fixed size, then a body
 * of the length that the header gives. The header is kept between calls, so Next can stop at
 * either step for want of bytes and resume after a later Append.
 */
#include "platform/framework/network/packet_reader.h"

#include "core/error.h"

namespace tavro {

void PacketReader::Append(std::string_view bytes) {
    // Taken bytes are erased only here, so the views given to the codec hold until the next
    // Append.
    m_Buffer.erase(0, m_Position);
    m_Position = 0;
    m_Buffer.append(bytes);
}

Pooled<Packet> PacketReader::Next() {
    while (m_Header || ReadHeader()) {
        const std::optional<std::string_view> body = Take(m_Header->PacketLength());
        if (!body) break;
        ++m_PacketsRead;
        // A refused packet's bytes are already consumed, so the loop goes on with the next header.
        if (Pooled<Packet> packet = m_Codec.DeserializePacket(std::move(m_Header), *body)) return packet;
    }
    return nullptr;
}

bool PacketReader::ReadHeader() {
    const std::optional<std::string_view> bytes = Take(m_Codec.PacketHeaderLength());
    if (!bytes) return false;
    Pooled<IPacketHeader> header = m_Codec.DeserializePacketHeader(*bytes);
    if (!header || header->PacketLength() < 0) throw DataError("Packet header is invalid.");
    if (header->PacketLength() > m_MaxPacketLength) {
        throw DataError("the packet of {0} bytes is longer than the channel allows ({1})", header->PacketLength(),
                        m_MaxPacketLength);
    }
    m_Header = std::move(header);
    return true;
}

std::optional<std::string_view> PacketReader::Take(int32_t count) {
    const auto size = static_cast<size_t>(count);
    // With 10 bytes buffered, 4 of them taken, a request for 8 finds 6 and leaves the position
    // alone.
    if (m_Buffer.size() - m_Position < size) return std::nullopt;
    const std::string_view bytes = std::string_view(m_Buffer).substr(m_Position, size);
    m_Position += size;
    return bytes;
}

}  // namespace tavro
