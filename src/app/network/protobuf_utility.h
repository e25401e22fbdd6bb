#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/network/message.h"

namespace tavro {

/// Messages to and from their encoding. A stream is written by appending, and read as the bytes that remain of it.
class ProtobufUtility {
public:
    static std::string ToBytes(const IMessage& message);
    static void ToStream(const IMessage& message, std::string& stream) { message.WriteTo(stream); }

    /// Merges into `instance`. Raises an OutOfRangeError for a range that leaves the bytes.
    static IMessage& FromBytes(IMessage& instance, std::string_view bytes, int32_t index, int32_t count);
    static IMessage& FromStream(IMessage& message, std::string_view stream);

    template <class Message>
    static std::shared_ptr<Message> FromBytes(std::string_view bytes, int32_t index, int32_t count) {
        auto message = std::make_shared<Message>();
        FromBytes(*message, bytes, index, count);
        return message;
    }

    template <class Message>
    static std::shared_ptr<Message> FromStream(std::string_view stream) {
        return FromBytes<Message>(stream, 0, static_cast<int32_t>(stream.size()));
    }
};

}  // namespace tavro
