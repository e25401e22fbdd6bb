#include "devserver/loopback_http.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "core/error.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;

constexpr const char* Loopback = "127.0.0.1";
constexpr size_t LargestRequestBody = 1 << 20;

/// Refuses, before its body is read, a request that would cost far more than its size. The library would hold a body
/// sent in chunks to any length, so a body must say its length, as every client of ours does (one that does not has
/// none). And the answer to a request for several ranges holds a part of the page for each, so that a header of a few
/// kilobytes could ask for a thousand copies of a page in one answer, built in memory: nothing that we serve needs more
/// than one range.
httplib::Server::HandlerResponse RefuseCostlyRequests(const httplib::Request& request, httplib::Response& response) {
    if (request.has_header("Transfer-Encoding")) {
        response.status = 411;  // Length Required
    } else if (request.ranges.size() > 1) {
        response.status = 416;  // Range Not Satisfiable
    } else {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
}

/// In place of the library's options, which would let two servers share a port without a word.
void PrepareListener(socket_t socket) {
    const int isOn = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &isOn, sizeof isOn);
    GuardedHttpServer::PrepareListener(socket);
}

/// The library listens with a backlog of five, so that connections opened faster than it takes them, as a crowd's
/// are, would have the system drop the next and have its client try again a second later. Listening again on the
/// bound socket only lengthens the backlog.
void LengthenBacklog(socket_t socket) { listen(socket, SOMAXCONN); }

}  // namespace

LoopbackHttp::LoopbackHttp(uint16_t port, const httplib::Server::Handler& handler, HttpLimits limits)
    : m_Server(limits) {
    m_Server.set_pre_routing_handler(RefuseCostlyRequests);
    m_Server.Get(".*", handler).Post(".*", handler);
    m_Server.set_tcp_nodelay(true);
    m_Server.set_payload_max_length(LargestRequestBody);
    // The server keeps the options for as long as it lasts, so they note the socket here, not in a local.
    m_Server.set_socket_options([this](socket_t socket) {
        m_ListeningSocket = socket;
        PrepareListener(socket);
    });

    errno = 0;
    int boundPort = port;
    if (port == 0) {
        boundPort = m_Server.bind_to_any_port(Loopback);
    } else if (!m_Server.bind_to_port(Loopback, port)) {
        boundPort = -1;
    }
    if (boundPort < 0) {
        const int reason = errno;  // As the failed bind left it.
        // Only a port that was asked for can be taken, and tavro-devserver asks for one only when given --port.
        const std::string_view advice =
            reason == EADDRINUSE ? ": choose another --port, or leave it out for any port that is free" : "";
        throw IoError("cannot listen on {0}:{1}{2}{3}", Loopback, port,
                      reason ? ": " + std::string(std::strerror(reason)) : "", advice);
    }

    LengthenBacklog(m_ListeningSocket);
    m_Uri = Format("http://{0}:{1}", Loopback, boundPort);
    m_Listener = std::thread([this] { m_Server.listen_after_bind(); });
    while (!m_Server.is_running()) std::this_thread::yield();  // Until then, a stop would go unnoticed.
}

LoopbackHttp::~LoopbackHttp() {
    m_Server.stop();
    // Before the listening thread is waited for, which may wait for the lobby to have room.
    m_Server.Close();
    m_Listener.join();
}

}  // namespace tavro
