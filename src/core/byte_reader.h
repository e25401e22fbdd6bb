#pragma once

#include <cstdint>
#include <string_view>

namespace tavro {

/// Takes little-endian numbers and counted texts off the front of some bytes, which must outlive it.
/// Running out of them raises a DataError in which `what` names them.
class ByteReader {
public:
    ByteReader(std::string_view bytes, std::string_view what) : m_Rest(bytes), m_What(what) {}

    std::string_view TakeBytes(size_t count);
    /// An unsigned number of up to eight bytes.
    uint64_t TakeBits(size_t size);

    /// An integer or an enumeration.
    template <class T>
    T Take() {
        return static_cast<T>(TakeBits(sizeof(T)));
    }

    /// A length in one to five groups of seven bits, the lowest first, and then that many bytes.
    std::string_view TakeText();

private:
    std::string_view m_Rest;
    std::string_view m_What;
};

}  // namespace tavro
