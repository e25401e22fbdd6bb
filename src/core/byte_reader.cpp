/*
 * Decodes numbers and texts from the front of a byte view. TakeBytes does the length check and the
 * advance for the other reads.
 */
#include "core/byte_reader.h"

#include "core/error.h"

namespace tavro {

std::string_view ByteReader::TakeBytes(size_t count) {
    // Checked before anything is removed, so a refused read leaves the position unchanged.
    if (count > m_Rest.size()) throw DataError("{0} ends too early", m_What);
    const std::string_view bytes = m_Rest.substr(0, count);
    m_Rest.remove_prefix(count);
    return bytes;
}

uint64_t ByteReader::TakeBits(size_t size) {
    uint64_t bits = 0;
    const std::string_view bytes = TakeBytes(size);
    // The cast to uint8_t stops bytes above 0x7F from sign-extending. The bytes 34 12 give 0x1234.
    for (size_t i = 0; i < size; ++i) bits |= uint64_t{static_cast<uint8_t>(bytes[i])} << 8 * i;
    return bits;
}

std::string_view ByteReader::TakeText() {
    size_t length = 0;
    // The bytes AC 02 give 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        const auto byte = Take<uint8_t>();
        length |= size_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) return TakeBytes(length);
    }
    throw DataError("a text's length is malformed");
}

}  // namespace tavro
