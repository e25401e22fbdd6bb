#include "devserver/guarded_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// What has arrived cannot be waited on while it stays unread, so the header is looked at again this often.
constexpr auto LookAgainAfter = 10ms;
/// How long a refused client may go on sending before it is closed: closed at once, it would be reset, and might never
/// read why.
constexpr auto LingerAfterRefusal = 200ms;

enum class HeaderState { Whole, Partial, TooLarge, Late, Ended };

int ToPollTimeout(Clock::duration duration) {
    return static_cast<int>(std::max<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(duration).count(), 0));
}

/// Whether the socket has what `events` asks for within the time.
bool AwaitSocket(socket_t socket, short events, Clock::duration timeout) {
    pollfd ready{.fd = socket, .events = events, .revents = 0};
    return poll(&ready, 1, ToPollTimeout(timeout)) == 1;
}

HeaderState Measure(std::string_view arrived) {
    const size_t end = arrived.find("\r\n\r\n");
    const auto lines = static_cast<size_t>(std::ranges::count(arrived.substr(0, end), '\n')) + 1;
    const size_t bytes = end == std::string_view::npos ? arrived.size() : end + 4;
    if (lines > GuardedHttpServer::MostHeaderLines || bytes > GuardedHttpServer::MostHeaderBytes) {
        return HeaderState::TooLarge;
    }
    return end == std::string_view::npos ? HeaderState::Partial : HeaderState::Whole;
}

/// Waits for the whole header, looking at what has arrived without taking it, so that the library reads it as ever.
HeaderState AwaitHeader(socket_t socket, Clock::time_point due) {
    std::string arrived(GuardedHttpServer::MostHeaderBytes + 1, '\0');
    for (;;) {
        const ssize_t count = recv(socket, arrived.data(), arrived.size(), MSG_PEEK | MSG_DONTWAIT);
        if (count <= 0) return HeaderState::Ended;
        const HeaderState state = Measure(std::string_view(arrived.data(), static_cast<size_t>(count)));
        if (state != HeaderState::Partial) return state;
        if (Clock::now() >= due) return HeaderState::Late;
        if (AwaitSocket(socket, POLLRDHUP, LookAgainAfter)) return HeaderState::Ended;
    }
}

/// Answers before the library has read the request.
void Refuse(socket_t socket, std::string_view status) {
    const std::string answer = Format("HTTP/1.1 {0}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status);
    send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(socket, SHUT_WR);

    const Clock::time_point until = Clock::now() + LingerAfterRefusal;
    std::array<char, 4096> unread;
    while (AwaitSocket(socket, POLLIN, until - Clock::now()) && recv(socket, unread.data(), unread.size(), 0) > 0) {
    }
}

/// A connection as the library reads and writes it, which ends the reading once the request has had its time.
class RequestStream : public httplib::Stream {
public:
    RequestStream(socket_t socket, Clock::time_point due) : m_Socket(socket), m_Due(due) {}

    bool is_readable() const override {
        const Clock::duration left = m_Due - Clock::now();
        return m_Position < m_Length ||
               (left > 0s &&
                AwaitSocket(m_Socket, POLLIN, std::min<Clock::duration>(left, GuardedHttpServer::ReadTimeout)));
    }

    bool is_writable() const override { return AwaitSocket(m_Socket, POLLOUT, GuardedHttpServer::WriteTimeout); }

    ssize_t read(char* destination, size_t size) override {
        if (m_Position == m_Length) {
            if (!is_readable()) return -1;
            const ssize_t count = recv(m_Socket, m_Buffer.data(), m_Buffer.size(), 0);
            if (count <= 0) return count;
            m_Position = 0;
            m_Length = static_cast<size_t>(count);
        }
        const size_t count = std::min(size, m_Length - m_Position);
        std::copy_n(m_Buffer.data() + m_Position, count, destination);
        m_Position += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* source, size_t size) override {
        return is_writable() ? send(m_Socket, source, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
    socket_t socket() const override { return m_Socket; }

private:
    /// Of IPv4, which is all that the server listens on.
    void Describe(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        std::array<char, INET_ADDRSTRLEN> text{};
        if (name(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET ||
            !inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size())) {
            return;
        }
        ip = text.data();
        port = ntohs(address.sin_port);
    }

    socket_t m_Socket;
    Clock::time_point m_Due;
    std::array<char, 4096> m_Buffer;
    size_t m_Position = 0;
    size_t m_Length = 0;
};

}  // namespace

void GuardedHttpServer::PrepareListener(socket_t socket) {
    // The whole header must fit in what the system holds for a connection, unread.
    const int receiveBuffer = static_cast<int>(4 * MostHeaderBytes);
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
    const bool isAnswered = Answer(socket);
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return isAnswered;
}

bool GuardedHttpServer::Answer(socket_t socket) {
    if (!AwaitSocket(socket, POLLIN, ReadTimeout)) return false;
    const Clock::time_point due = Clock::now() + m_RequestTimeout;
    switch (AwaitHeader(socket, due)) {
        case HeaderState::Whole:
        case HeaderState::Partial: break;
        case HeaderState::TooLarge: Refuse(socket, "431 Request Header Fields Too Large"); return false;
        case HeaderState::Late: Refuse(socket, "408 Request Timeout"); return false;
        case HeaderState::Ended: return false;
    }

    RequestStream stream(socket, due);
    bool isClosed = false;
    try {
        return process_request(stream, true, isClosed, nullptr);
    } catch (const std::exception&) {
        // Thrown while the library reads a request, it would leave the worker, and end the process.
        return false;
    }
}

}  // namespace tavro
