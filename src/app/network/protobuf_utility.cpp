#include "app/network/protobuf_utility.h"

#include "app/utility/byte_utility.h"

namespace tavro {

std::string ProtobufUtility::ToBytes(const IMessage& message) {
    std::string bytes;
    message.WriteTo(bytes);
    return bytes;
}

IMessage& ProtobufUtility::FromBytes(IMessage& instance, std::string_view bytes, int32_t index, int32_t count) {
    return FromStream(instance, ByteUtility::Slice(bytes, index, count));
}

IMessage& ProtobufUtility::FromStream(IMessage& message, std::string_view stream) {
    message.MergeFrom(stream);
    return message;
}

}  // namespace tavro
