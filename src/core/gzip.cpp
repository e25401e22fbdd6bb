#include "core/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <limits>
#include <memory>

#include "core/error.h"

namespace tavro {
namespace {

constexpr int GzipWindowBits = MAX_WBITS + 16;  // The 16 asks for a gzip header and checksum.
constexpr int MemoryLevel = 8;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(std::string_view input) {
    if (input.size() > std::numeric_limits<uInt>::max())
        throw DataError("{0} bytes are too many for gzip", input.size());
    return {.next_in = reinterpret_cast<const Bytef*>(input.data()), .avail_in = static_cast<uInt>(input.size())};
}

/// Runs `step` until the stream ends, and returns all that it wrote.
std::string Drain(z_stream& stream, int (*step)(z_stream*, int), int flush, size_t maxSize) {
    std::string output;
    char buffer[16 * 1024];
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = step(&stream, flush);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw DataError("not a valid gzip stream: {0}", stream.msg ? stream.msg : "it ends too early");
        }
        output.append(buffer, sizeof buffer - stream.avail_out);
        if (output.size() > maxSize) throw DataError("the gzip stream holds more than {0} bytes", maxSize);
    }
    return output;
}

}  // namespace

std::string Gzip(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY)) {
        throw std::bad_alloc();
    }
    const StreamCloser closer(&stream, deflateEnd);
    return Drain(stream, deflate, Z_FINISH, std::numeric_limits<size_t>::max());
}

std::string Gunzip(std::string_view compressed, size_t maxSize) {
    z_stream stream = StreamOver(compressed);
    if (inflateInit2(&stream, GzipWindowBits)) throw std::bad_alloc();
    const StreamCloser closer(&stream, inflateEnd);

    std::string bytes = Drain(stream, inflate, Z_NO_FLUSH, maxSize);
    if (stream.avail_in != 0) throw DataError("not a valid gzip stream: other bytes follow it");
    return bytes;
}

}  // namespace tavro
