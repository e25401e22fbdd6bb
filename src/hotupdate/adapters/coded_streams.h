#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/enum.h"

// The Protocol Buffers encoding, value by value, for messages that are written by hand in a script.

namespace tavro {

class IMessage;

TAVRO_ENUM(WireType, Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5);

/// Reads its own copy of an encoded message. Whatever is cut short or malformed raises a DataError.
class CodedInputStream {
public:
    explicit CodedInputStream(std::string_view bytes) : m_Bytes(bytes) {}

    bool IsAtEnd() const { return m_Position == m_Bytes.size(); }

    /// The next field's number times 8, plus its wire type; 0 at the end.
    uint32_t ReadTag();
    /// Passes over the value of the tag that was just read.
    void SkipLastField();

    uint64_t ReadUInt64();
    int64_t ReadInt64() { return static_cast<int64_t>(ReadUInt64()); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadUInt64()); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt64()); }
    int64_t ReadSInt64();
    bool ReadBool() { return ReadUInt64() != 0; }
    uint32_t ReadFixed32();
    uint64_t ReadFixed64();
    float ReadFloat();
    double ReadDouble();

    /// Text, bytes or a packed list.
    std::string ReadString() { return std::string(Take(ReadUInt64())); }
    void ReadMessage(IMessage& message);
    std::string ReadToEnd() { return std::string(Take(m_Bytes.size() - m_Position)); }

private:
    std::string_view Take(uint64_t count);

    std::string m_Bytes;
    size_t m_Position = 0;
    WireType m_LastWireType = WireType::Varint;
};

class CodedOutputStream {
public:
    void WriteTag(int32_t fieldNumber, WireType wireType);

    void WriteUInt64(uint64_t value);
    void WriteInt64(int64_t value) { WriteUInt64(static_cast<uint64_t>(value)); }
    void WriteUInt32(uint32_t value) { WriteUInt64(value); }
    void WriteInt32(int32_t value) { WriteInt64(value); }
    void WriteSInt64(int64_t value);
    void WriteBool(bool value) { WriteUInt64(value); }
    void WriteFixed32(uint32_t value);
    void WriteFixed64(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);

    void WriteString(std::string_view value);
    void WriteMessage(const IMessage& message);

    std::string Bytes;  ///< What has been written.
};

}  // namespace tavro
