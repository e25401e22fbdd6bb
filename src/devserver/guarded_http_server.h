#pragma once

#include <httplib.h>

#include <chrono>

namespace tavro {

/// The library's server, bounded in what one request may cost it. The library reads header lines without end, waits for
/// a request for as long as its client never pauses for long, and lets an exception on a worker end the process: so one
/// client could fill the memory, and a few hold every worker. Here a request must be whole within a few seconds of its
/// first byte, and its header within `MostHeaderBytes` and `MostHeaderLines` (else it is answered 431); what fails in
/// one connection closes that one alone. It answers one request for each connection.
class GuardedHttpServer : public httplib::Server {
public:
    using Milliseconds = std::chrono::milliseconds;

    /// The request line counts among them.
    static constexpr size_t MostHeaderBytes = size_t{64} << 10;
    static constexpr size_t MostHeaderLines = 100;
    /// A client that says nothing for this long, before its request or within it, is dropped.
    static constexpr Milliseconds ReadTimeout{1'000};
    /// How long a client may take over its whole request, body and all, from its first byte: ours send it at once.
    static constexpr Milliseconds RequestTimeout{3'000};
    /// A client that takes none of the answer for this long is dropped.
    static constexpr Milliseconds WriteTimeout{5'000};

    explicit GuardedHttpServer(Milliseconds requestTimeout = RequestTimeout) : m_RequestTimeout(requestTimeout) {}

    /// Applies to the listening socket what every connection needs; call it from the library's socket options.
    static void PrepareListener(socket_t socket);

private:
    bool process_and_close_socket(socket_t socket) override;
    bool Answer(socket_t socket);

    Milliseconds m_RequestTimeout;
};

}  // namespace tavro
