#pragma once

#include <string>
#include <string_view>

namespace tavro {

std::string Gzip(std::string_view bytes);

/// Raises a DataError when the stream is damaged, cut short, followed by other bytes, or holds more than `maxSize`.
std::string Gunzip(std::string_view compressed, size_t maxSize = size_t{256} << 20);

}  // namespace tavro
