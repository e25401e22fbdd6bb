#pragma once

#include <httplib.h>

#include <chrono>

#include "devserver/connection_lobby.h"

namespace tavro {

/// What one connection may cost the server, and how many it answers at once.
struct HttpLimits {
    using Milliseconds = std::chrono::milliseconds;

    /// How many requests are answered at once, on any machine.
    size_t WorkerCount = 8;
    /// A client that says nothing for this long, from its accept or within its request, is dropped.
    Milliseconds ReadTimeout{1'000};
    /// How long a client may take over its whole request, body and all, from its accept: ours send it at once.
    Milliseconds RequestTimeout{3'000};
    /// Connections accepted that have not spoken yet: beyond them, the one silent the longest is closed.
    size_t MostSilent = 512;
    /// Connections that have spoken and wait for a worker: beyond them, of those whose request is still incomplete, the
    /// one accepted first is closed.
    size_t MostAwaitingWorker = 512;

    /// What the lobby of connections is given of these.
    ConnectionLobby::Limits Lobby() const {
        return {.WorkerCount = WorkerCount,
                .FirstByteTimeout = ReadTimeout,
                .MostSilent = MostSilent,
                .MostAwaitingWorker = MostAwaitingWorker};
    }
    /// These, with both bounds on the connections that wait lowered alike where need be, so that the server holds no
    /// more than `connections` at once. Needs room for more than the workers.
    HttpLimits Within(size_t connections) const;
};

/// The library's server, bounded in what one connection may cost it. The library reads header lines without end, reads
/// a body that gives no length to the end of the connection, gives each connection a worker as soon as it is accepted,
/// waits for a request for as long as its client never pauses for long, and lets an exception on a worker end the
/// process: so one client could fill the memory, and a few hold every worker. Here a connection waits without a worker
/// until it says something, and its request must be whole within the limits' times of its accept, and its header
/// within `MostHeaderBytes` and `MostHeaderLines` (else it is answered 431); a request that gives its body no length
/// has none, and what fails in one connection closes that one alone. It answers one request for each connection.
class GuardedHttpServer : public httplib::Server {
public:
    using Milliseconds = HttpLimits::Milliseconds;

    /// The request line counts among them.
    static constexpr size_t MostHeaderBytes = size_t{64} << 10;
    static constexpr size_t MostHeaderLines = 100;
    /// A client that takes none of the answer for this long is dropped.
    static constexpr Milliseconds WriteTimeout{5'000};

    explicit GuardedHttpServer(HttpLimits limits);

    /// Applies to the listening socket what every connection needs; call it from the library's socket options.
    static void PrepareListener(socket_t socket);
    /// Ends every connection at once, and the workers with them; call it once the listening is stopped. What is
    /// accepted after is closed at once.
    void Close() { m_Lobby.Close(); }

private:
    bool process_and_close_socket(socket_t socket) override;
    void Answer(const ConnectionLobby::Connection& connection);

    const HttpLimits m_Limits;
    ConnectionLobby m_Lobby;  ///< Last, so that its workers stop before the rest goes.
};

}  // namespace tavro
