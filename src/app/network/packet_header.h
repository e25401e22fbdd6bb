#pragma once

#include <string>
#include <string_view>

#include "app/network/packet_base.h"

namespace tavro {

/// What stands before the body of every packet. On the wire it is these fields in order, big-endian, except that the
/// first counts the header too.
class PacketHeader : public IPacketHeader {
public:
    static constexpr int32_t Size = 22;

    int32_t PacketLength() const override { return BodyLength; }
    void Clear() override { *this = PacketHeader(); }
    bool IsValid() const { return BodyLength >= 0 && ServiceType != tavro::ServiceType::Undefined && MessageId != 0; }

    /// Reads the first `Size` bytes. A total too small to hold the header leaves `BodyLength` negative.
    void ReadFrom(std::string_view bytes);
    void AppendTo(std::string& output) const;

    int32_t BodyLength = 0;
    uint8_t PacketHeaderLength = 0;  ///< What it has beyond `Size` lies at the start of the body.
    uint8_t Flag = 0;
    tavro::ServiceType ServiceType = tavro::ServiceType::Undefined;
    int32_t Uin = 0;
    int32_t GroupId = 0;
    uint16_t MessageId = 0;
    int32_t Sequence = 0;
};

}  // namespace tavro
