#pragma once

#include <string>
#include <thread>

#include "devserver/guarded_http_server.h"

namespace tavro {

/// An HTTP server on the loopback interface only. Every GET and POST goes to one handler, on threads of its own; a
/// request whose body does not say its length, or that asks for more than one range of a page, is refused, and what
/// a request may cost before that is bounded as `GuardedHttpServer` says.
class LoopbackHttp {
public:
    /// How many requests are answered at once, on any machine.
    static constexpr size_t WorkerCount = 8;

    /// Port 0 takes any that is free. Raises an IoError when it cannot listen.
    LoopbackHttp(uint16_t port, const httplib::Server::Handler& handler,
                 GuardedHttpServer::Milliseconds requestTimeout = GuardedHttpServer::RequestTimeout);
    /// Waits for the requests that are being answered.
    ~LoopbackHttp();

    /// With no "/" after.
    const std::string& Uri() const { return m_Uri; }

private:
    GuardedHttpServer m_Server;
    std::string m_Uri;
    std::thread m_Listener;
};

}  // namespace tavro
