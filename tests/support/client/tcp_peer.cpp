/*
 * Plays the far end of a TCP connection on plain POSIX sockets. The constructor opens the
 * listener, and `Accept` must come before `Send`, `Received` or `HasClientClosed` can reach a
 * client. Both queries first drain the socket without waiting, so they tell what has arrived by
 * then.
 */
#include "support/client/tcp_peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "core/error.h"

namespace tavro {

TcpPeer::TcpPeer() : m_Listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, so the kernel picks a free one and `getsockname` writes
    // it back.
    if (bind(m_Listener, generic, length) != 0 || listen(m_Listener, 4) != 0 ||
        getsockname(m_Listener, generic, &length) != 0) {
        throw IoError("Cannot listen on the loopback interface.");
    }
    m_Port = ntohs(address.sin_port);
}

TcpPeer::~TcpPeer() {
    Disconnect();
    close(m_Listener);
}

void TcpPeer::Accept() {
    Disconnect();
    m_Connection = accept(m_Listener, nullptr, nullptr);
    // Without this, small sends may be held back and merged.
    const int on = 1;
    setsockopt(m_Connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_Received.clear();
    m_HasClientClosed = false;
}

void TcpPeer::Send(std::string_view bytes) {
    // A client that has gone gives an error here, not a SIGPIPE that ends the process.
    if (send(m_Connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) {
        throw IoError("Cannot send to the client.");
    }
}

const std::string& TcpPeer::Received() {
    ReadAvailable();
    return m_Received;
}

bool TcpPeer::HasClientClosed() {
    ReadAvailable();
    return m_HasClientClosed;
}

void TcpPeer::Disconnect() {
    if (m_Connection >= 0) close(std::exchange(m_Connection, -1));
}

void TcpPeer::ReadAvailable() {
    char buffer[64 * 1024];
    ssize_t count = 0;
    while ((count = recv(m_Connection, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
        m_Received.append(buffer, static_cast<size_t>(count));
    }
    // Zero means an orderly close; -1, as when nothing is waiting, leaves the flag alone.
    if (count == 0) m_HasClientClosed = true;
}

}  // namespace tavro
