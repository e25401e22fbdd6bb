#include "hotupdate/adapters/coded_streams.h"

#include <google/protobuf/io/coded_stream.h>

#include <array>
#include <bit>

#include "platform/framework/network/message.h"

namespace tavro {
namespace {

using Decoder = google::protobuf::io::CodedInputStream;
using Encoder = google::protobuf::io::CodedOutputStream;

constexpr int WireTypeBits = 3;
constexpr int32_t MaxFieldNumber = (1 << 29) - 1;
constexpr size_t MaxValueLength = 10;

const uint8_t* Unsigned(std::string_view bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

template <class Value>
void Append(std::string& bytes, Value value, uint8_t* (*encode)(Value, uint8_t*)) {
    std::array<uint8_t, MaxValueLength> buffer;
    bytes.append(buffer.data(), encode(value, buffer.data()));
}

}  // namespace

uint32_t CodedInputStream::ReadTag() {
    if (IsAtEnd()) return 0;
    const uint32_t tag = ReadUInt32();
    if (tag >> WireTypeBits == 0) throw DataError("a field of the message has the number 0");
    m_LastWireType = static_cast<WireType>(tag % (1 << WireTypeBits));
    return tag;
}

void CodedInputStream::SkipLastField() {
    switch (m_LastWireType) {
        case WireType::Varint: ReadUInt64(); return;
        case WireType::Fixed64: ReadFixed64(); return;
        case WireType::LengthDelimited: Take(ReadUInt64()); return;
        case WireType::Fixed32: ReadFixed32(); return;
    }
    throw DataError("a field of the message has the unknown wire type {0}", m_LastWireType);
}

uint64_t CodedInputStream::ReadUInt64() {
    const std::string_view ahead = std::string_view(m_Bytes).substr(m_Position, MaxValueLength);
    Decoder decoder(Unsigned(ahead), static_cast<int>(ahead.size()));
    uint64_t value = 0;
    if (!decoder.ReadVarint64(&value)) throw DataError("the message has a malformed number");
    m_Position += decoder.CurrentPosition();
    return value;
}

int64_t CodedInputStream::ReadSInt64() {
    const uint64_t zigzag = ReadUInt64();
    return static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
}

uint32_t CodedInputStream::ReadFixed32() {
    uint32_t value = 0;
    Decoder::ReadLittleEndian32FromArray(Unsigned(Take(sizeof value)), &value);
    return value;
}

uint64_t CodedInputStream::ReadFixed64() {
    uint64_t value = 0;
    Decoder::ReadLittleEndian64FromArray(Unsigned(Take(sizeof value)), &value);
    return value;
}

float CodedInputStream::ReadFloat() { return std::bit_cast<float>(ReadFixed32()); }

double CodedInputStream::ReadDouble() { return std::bit_cast<double>(ReadFixed64()); }

void CodedInputStream::ReadMessage(IMessage& message) { message.MergeFrom(Take(ReadUInt64())); }

std::string_view CodedInputStream::Take(uint64_t count) {
    if (count > m_Bytes.size() - m_Position) throw DataError("the message ends in the middle of a field");
    m_Position += count;
    return std::string_view(m_Bytes).substr(m_Position - count, count);
}

void CodedOutputStream::WriteTag(int32_t fieldNumber, WireType wireType) {
    if (fieldNumber < 1 || fieldNumber > MaxFieldNumber) throw ArgumentError("{0} is no field number", fieldNumber);
    WriteUInt32(static_cast<uint32_t>(fieldNumber) << WireTypeBits | static_cast<uint32_t>(wireType));
}

void CodedOutputStream::WriteUInt64(uint64_t value) { Append(Bytes, value, Encoder::WriteVarint64ToArray); }

void CodedOutputStream::WriteSInt64(int64_t value) {
    WriteUInt64(static_cast<uint64_t>(value) << 1 ^ static_cast<uint64_t>(value >> 63));
}

void CodedOutputStream::WriteFixed32(uint32_t value) { Append(Bytes, value, Encoder::WriteLittleEndian32ToArray); }

void CodedOutputStream::WriteFixed64(uint64_t value) { Append(Bytes, value, Encoder::WriteLittleEndian64ToArray); }

void CodedOutputStream::WriteFloat(float value) { WriteFixed32(std::bit_cast<uint32_t>(value)); }

void CodedOutputStream::WriteDouble(double value) { WriteFixed64(std::bit_cast<uint64_t>(value)); }

void CodedOutputStream::WriteString(std::string_view value) {
    WriteUInt64(value.size());
    Bytes += value;
}

void CodedOutputStream::WriteMessage(const IMessage& message) {
    std::string encoded;
    message.WriteTo(encoded);
    WriteString(encoded);
}

}  // namespace tavro
