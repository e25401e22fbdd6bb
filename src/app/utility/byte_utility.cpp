#include "app/utility/byte_utility.h"

#include <algorithm>

#include "core/error.h"

namespace tavro {
namespace {

constexpr int32_t MostDigits = 99;

/// "X2" gives "{0:02X}".
std::string PlaceholderOf(std::string_view format) {
    const bool isKnown = !format.empty() && std::string_view("XxDd").find(format.front()) != std::string_view::npos;
    const std::optional<int32_t> digits = format.size() > 1 ? ParseInt(format.substr(1)) : 1;
    if (!isKnown || !digits || *digits < 0 || *digits > MostDigits) {
        throw ArgumentError("'{0}' is no numeric format.", format);
    }
    return Format("{{0:0{0}{1}}}", std::max(*digits, 1), format.front() == 'D' ? 'd' : format.front());
}

}  // namespace

std::string_view ByteUtility::Slice(std::string_view bytes, int32_t index, int32_t count) {
    if (index < 0 || count < 0 || int64_t{index} + count > std::ssize(bytes)) {
        throw OutOfRangeError("{0} bytes from index {1} do not lie within {2} bytes.", count, index, bytes.size());
    }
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
    const std::string placeholder = PlaceholderOf(format);
    std::string text;
    for (const uint8_t byte : bytes) text += Format(placeholder, byte);
    return text;
}

std::string ByteUtility::Utf8ToStr(std::string_view bytes) { return EncodeUtf8(DecodeUtf8(bytes)); }

std::string ByteUtility::Utf8ToStr(std::string_view bytes, int32_t index, int32_t count) {
    return Utf8ToStr(Slice(bytes, index, count));
}

std::string ByteUtility::WriteBigEndian(uint64_t value, size_t width) {
    std::string bytes(width, '\0');
    for (size_t index = width; index-- > 0; value >>= 8) bytes[index] = static_cast<char>(value);
    return bytes;
}

uint64_t ByteUtility::ReadBigEndian(std::string_view bytes) {
    uint64_t value = 0;
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

}  // namespace tavro
