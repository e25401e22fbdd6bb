#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavro {

/// Bytes as big-endian integers, hexadecimal and text. A range that leaves the bytes raises an OutOfRangeError.
class ByteUtility {
public:
    template <std::integral Integer>
    static std::string GetBytes(Integer value) {
        return WriteBigEndian(static_cast<uint64_t>(value), sizeof value);
    }

    static uint8_t ToByte(std::string_view value, int32_t startIndex) { return Read<uint8_t>(value, startIndex); }
    static uint16_t ToUInt16(std::string_view value, int32_t startIndex) { return Read<uint16_t>(value, startIndex); }
    static int16_t ToInt16(std::string_view value, int32_t startIndex) { return Read<int16_t>(value, startIndex); }
    static uint32_t ToUInt32(std::string_view value, int32_t startIndex) { return Read<uint32_t>(value, startIndex); }
    static int32_t ToInt32(std::string_view value, int32_t startIndex) { return Read<int32_t>(value, startIndex); }

    static std::string_view Slice(std::string_view bytes, int32_t index, int32_t count);

    /// Reverses in place.
    static std::string& Swap(std::string& vals);
    /// A reversed copy of the range.
    static std::string Swap(std::string_view vals, int32_t startIdx, int32_t len);

    /// Two upper-case digits to a byte.
    static std::string ToHex(uint8_t b);
    static std::string ToHex(std::string_view bytes) { return ToHex(bytes, "X2"); }
    static std::string ToHex(std::string_view bytes, int32_t offset, int32_t count);
    /// `format` is "X", "x" or "D", then optionally the least number of digits.
    static std::string ToHex(std::string_view bytes, std::string_view format);

    /// Each malformed byte becomes U+FFFD.
    static std::string Utf8ToStr(std::string_view bytes);
    static std::string Utf8ToStr(std::string_view bytes, int32_t index, int32_t count);

    // The default encoding is UTF-8 wherever we run.
    static std::string ToStr(std::string_view bytes) { return Utf8ToStr(bytes); }
    static std::string ToStr(std::string_view bytes, int32_t index, int32_t count) {
        return Utf8ToStr(bytes, index, count);
    }

private:
    static std::string WriteBigEndian(uint64_t value, size_t width);
    static uint64_t ReadBigEndian(std::string_view bytes);

    template <class Integer>
    static Integer Read(std::string_view value, int32_t startIndex) {
        return static_cast<Integer>(ReadBigEndian(Slice(value, startIndex, sizeof(Integer))));
    }
};

}  // namespace tavro
