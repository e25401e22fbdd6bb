/*
 * Converts byte strings to integers, hexadecimal and text. Methods that take an index and a count
 * go through Slice for their bounds check, then work on the view it returns. Integers are built by
 * shifting, so the byte order does not depend on the machine.
 */
#include "app/utility/byte_utility.h"

#include <algorithm>

#include "core/error.h"

namespace tavro {
namespace {

constexpr int32_t MostDigits = 99;

/// A byte's digits: "X2" is two upper-case hexadecimal digits, "d3" three decimal ones.
struct NumericFormat {
    char Type = 'X';
    int32_t Digits = 1;
};

NumericFormat NumericFormatOf(std::string_view format) {
    const bool isKnown = !format.empty() && std::string_view("XxDd").find(format.front()) != std::string_view::npos;
    // A lone letter means one digit. Text after it that is no number leaves this empty and is
    // refused below, as "X100" is for exceeding MostDigits.
    const std::optional<int32_t> digits = format.size() > 1 ? ParseInt(format.substr(1)) : 1;
    if (!isKnown || !digits || *digits < 0 || *digits > MostDigits) {
        throw ArgumentError("'{0}' is no numeric format", format);
    }
    // "D" and "d" mean the same and are merged, while the case of "X" is kept because it sets the
    // case of the digits. "X0" counts as "X1".
    return {.Type = format.front() == 'D' ? 'd' : format.front(), .Digits = std::max(*digits, 1)};
}

std::string ToText(uint8_t byte, NumericFormat format) {
    switch (format.Type) {
        // The digits are a minimum filled with zeros: 10 gives 0A with two digits, and 255 gives
        // FF even with one.
        case 'X': return Format("{0:0{1}X}", byte, format.Digits);
        case 'x': return Format("{0:0{1}x}", byte, format.Digits);
        default: return Format("{0:0{1}d}", byte, format.Digits);
    }
}

}  // namespace

std::string_view ByteUtility::Slice(std::string_view bytes, int32_t index, int32_t count) {
    // The sum is made in 64 bits, since two large int32_t values could overflow. An empty range at
    // the very end, such as index 4 and count 0 of 4 bytes, is accepted.
    if (index < 0 || count < 0 || int64_t{index} + count > std::ssize(bytes)) {
        throw OutOfRangeError("{0} bytes from index {1} do not lie within {2} bytes", count, index, bytes.size());
    }
    // The view points into the caller's bytes and must not outlive them.
    return bytes.substr(index, count);
}

std::string& ByteUtility::Swap(std::string& vals) {
    std::ranges::reverse(vals);
    return vals;
}

std::string ByteUtility::Swap(std::string_view vals, int32_t startIdx, int32_t len) {
    const std::string_view range = Slice(vals, startIdx, len);
    return {range.rbegin(), range.rend()};
}

std::string ByteUtility::ToHex(uint8_t b) { return Format("{0:02X}", b); }

std::string ByteUtility::ToHex(std::string_view bytes, int32_t offset, int32_t count) {
    return ToHex(Slice(bytes, offset, count));
}

std::string ByteUtility::ToHex(std::string_view bytes, std::string_view format) {
    const NumericFormat numeric = NumericFormatOf(format);
    std::string text;
    // Reading each char as uint8_t keeps 0xFF at 255 where char is signed.
    for (const uint8_t byte : bytes) text += ToText(byte, numeric);
    return text;
}

std::string ByteUtility::Utf8ToStr(std::string_view bytes) { return EncodeUtf8(DecodeUtf8(bytes)); }

std::string ByteUtility::Utf8ToStr(std::string_view bytes, int32_t index, int32_t count) {
    return Utf8ToStr(Slice(bytes, index, count));
}

std::string ByteUtility::WriteBigEndian(uint64_t value, size_t width) {
    std::string bytes(width, '\0');
    // Fills from the last byte, lowest eight bits first: 0x1234 in width 2 writes 34, then 12
    // before it. Higher bits that do not fit are dropped, so an int16_t of -2 gives FF FE.
    for (size_t index = width; index-- > 0; value >>= 8) bytes[index] = static_cast<char>(value);
    return bytes;
}

uint64_t ByteUtility::ReadBigEndian(std::string_view bytes) {
    uint64_t value = 0;
    // Each byte pushes the earlier ones up: 12 then 34 gives 0x1234. No bytes give 0, and beyond
    // eight the first ones are shifted out.
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

}  // namespace tavro
