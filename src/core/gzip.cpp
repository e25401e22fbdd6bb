#include "core/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/error.h"

namespace tavro {
namespace {

constexpr int GzipWindowBits = MAX_WBITS + 16;  // The 16 asks for a gzip header and checksum.
constexpr int MemoryLevel = 8;
/// Deflate makes at most a byte for about each 1,032 that it packs.
constexpr size_t MostInflation = 1032;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_stream*)>;

void RequireFits(std::string_view input) {
    if (input.size() > std::numeric_limits<uInt>::max())
        throw DataError("{0} bytes are too many for gzip", input.size());
}

z_stream StreamOver(std::string_view input) {
    RequireFits(input);
    return {.next_in = reinterpret_cast<const Bytef*>(input.data()), .avail_in = static_cast<uInt>(input.size())};
}

/// Inflates until the stream ends, appending all that it writes to `output`, which never takes room for more than
/// `maxSize`.
void Drain(z_stream& stream, std::string& output, size_t maxSize) {
    char buffer[16 * 1024];
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw DataError("not a valid gzip stream: {0}", stream.msg ? stream.msg : "it ends too early");
        }
        const size_t written = sizeof buffer - stream.avail_out;
        if (written > maxSize - output.size()) throw DataError("the gzip stream holds more than {0} bytes", maxSize);
        if (output.size() + written > output.capacity()) {
            output.reserve(std::min(std::max(output.size() + written, 2 * output.capacity()), maxSize));
        }
        output.append(buffer, written);
    }
}

/// What the stream's trailer says that it unpacks to, believed only as far as deflate can inflate: read into a text of
/// that size, an honest stream is never grown and copied.
size_t StatedSize(std::string_view compressed, size_t maxSize) {
    constexpr size_t TrailerBytes = 4;
    if (compressed.size() < TrailerBytes) return 0;
    uint32_t stated = 0;
    for (size_t i = 0; i < TrailerBytes; ++i)
        stated |= uint32_t{static_cast<unsigned char>(compressed[compressed.size() - TrailerBytes + i])} << (8 * i);
    const size_t possible = compressed.size() > maxSize / MostInflation ? maxSize : compressed.size() * MostInflation;
    return std::min({size_t{stated}, possible, maxSize});
}

}  // namespace

GzipWriter::GzipWriter() : m_Stream(std::make_unique<z_stream>()) {
    if (deflateInit2(m_Stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, MemoryLevel,
                     Z_DEFAULT_STRATEGY)) {
        throw std::bad_alloc();
    }
}

GzipWriter::~GzipWriter() { deflateEnd(m_Stream.get()); }

void GzipWriter::Append(std::string_view bytes) {
    if (m_IsFinished) throw InvalidOperationError("a finished gzip stream takes no more bytes");
    Run(bytes, Z_NO_FLUSH);
}

std::string GzipWriter::Finish() {
    if (m_IsFinished) throw InvalidOperationError("a gzip stream is finished once");
    Run({}, Z_FINISH);
    m_IsFinished = true;
    return std::move(m_Output);
}

/// Deflates until deflate leaves room in its buffer: then it has taken all of `bytes`, and with Z_FINISH ended the
/// stream.
void GzipWriter::Run(std::string_view bytes, int flush) {
    RequireFits(bytes);
    m_Stream->next_in = reinterpret_cast<const Bytef*>(bytes.data());
    m_Stream->avail_in = static_cast<uInt>(bytes.size());
    char buffer[16 * 1024];
    do {
        m_Stream->next_out = reinterpret_cast<Bytef*>(buffer);
        m_Stream->avail_out = sizeof buffer;
        if (deflate(m_Stream.get(), flush) == Z_STREAM_ERROR) throw InvalidOperationError("the gzip stream is broken");
        m_Output.append(buffer, sizeof buffer - m_Stream->avail_out);
    } while (m_Stream->avail_out == 0);
}

std::string Gzip(std::string_view bytes) {
    GzipWriter writer;
    writer.Append(bytes);
    return writer.Finish();
}

std::string Gunzip(std::string_view compressed, size_t maxSize) {
    z_stream stream = StreamOver(compressed);
    if (inflateInit2(&stream, GzipWindowBits)) throw std::bad_alloc();
    const StreamCloser closer(&stream, inflateEnd);

    std::string bytes;
    bytes.reserve(StatedSize(compressed, maxSize));
    Drain(stream, bytes, maxSize);
    if (stream.avail_in != 0) throw DataError("not a valid gzip stream: other bytes follow it");
    return bytes;
}

bool LooksLikeGzip(std::string_view bytes) {
    constexpr std::string_view magic = "\x1f\x8b";
    return bytes.starts_with(magic);
}

}  // namespace tavro
