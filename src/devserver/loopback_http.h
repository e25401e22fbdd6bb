#pragma once

#include <string>
#include <thread>

#include "devserver/guarded_http_server.h"

namespace tavro {

/// An HTTP server on the loopback interface only. Every GET and POST goes to one handler, on threads of its own; a
/// request whose body comes in chunks, or that asks for more than one range of a page, is refused, and what a request
/// may cost before that is bounded as `GuardedHttpServer` says.
class LoopbackHttp {
public:
    /// Port 0 takes any that is free. Raises an IoError when it cannot listen.
    LoopbackHttp(uint16_t port, const httplib::Server::Handler& handler, HttpLimits limits = {});
    /// Ends every connection, and the requests being answered with them.
    ~LoopbackHttp();

    /// With no "/" after.
    const std::string& Uri() const { return m_Uri; }

private:
    GuardedHttpServer m_Server;
    std::string m_Uri;
    socket_t m_ListeningSocket = INVALID_SOCKET;
    std::thread m_Listener;
};

}  // namespace tavro
