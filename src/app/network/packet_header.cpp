#include "app/network/packet_header.h"

#include <algorithm>

#include "app/utility/byte_utility.h"

namespace tavro {

void PacketHeader::ReadFrom(std::string_view bytes) {
    const int32_t totalLength = ByteUtility::ToInt32(bytes, 0);
    BodyLength = std::max(totalLength, 0) - Size;
    PacketHeaderLength = ByteUtility::ToByte(bytes, 4);
    Flag = ByteUtility::ToByte(bytes, 5);
    ServiceType = static_cast<tavro::ServiceType>(ByteUtility::ToUInt16(bytes, 6));
    Uin = ByteUtility::ToInt32(bytes, 8);
    GroupId = ByteUtility::ToInt32(bytes, 12);
    MessageId = ByteUtility::ToUInt16(bytes, 16);
    Sequence = ByteUtility::ToInt32(bytes, 18);
}

void PacketHeader::AppendTo(std::string& output) const {
    output += ByteUtility::GetBytes(Size + BodyLength);
    output += ByteUtility::GetBytes(PacketHeaderLength);
    output += ByteUtility::GetBytes(Flag);
    output += ByteUtility::GetBytes(static_cast<uint16_t>(ServiceType));
    output += ByteUtility::GetBytes(Uin);
    output += ByteUtility::GetBytes(GroupId);
    output += ByteUtility::GetBytes(MessageId);
    output += ByteUtility::GetBytes(Sequence);
}

}  // namespace tavro
