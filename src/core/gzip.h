#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace tavro {

std::string Gzip(std::string_view bytes);

/// Gzip of bytes that come in pieces, so that they need not be held whole: the same stream as Gzip of them all.
class GzipWriter {
public:
    GzipWriter();
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;
    ~GzipWriter();

    void Append(std::string_view bytes);
    /// The whole stream. Nothing may be appended after it.
    std::string Finish();

private:
    void Run(std::string_view bytes, int flush);

    std::unique_ptr<z_stream_s> m_Stream;
    std::string m_Output;
    bool m_IsFinished = false;
};

/// Raises a DataError when the stream is damaged, cut short, followed by other bytes, or holds more than `maxSize`.
std::string Gunzip(std::string_view compressed, size_t maxSize = size_t{256} << 20);

/// Whether the bytes begin as every gzip stream does; that says nothing yet of the rest.
bool LooksLikeGzip(std::string_view bytes);

}  // namespace tavro
