#include "devserver/guarded_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using Clock = ConnectionLobby::Clock;

/// What has arrived cannot be waited on while it stays unread, so the header is looked at again this often.
constexpr auto LookAgainAfter = 10ms;
/// How long a refused client may go on sending before it is closed: closed at once, it would be reset, and might never
/// read why.
constexpr auto LingerAfterRefusal = 200ms;
constexpr std::string_view HeaderEnd = "\r\n\r\n";
constexpr std::string_view UnreadableLength = "400 Bad Request";
/// What the system is asked to hold unread for a connection: a whole header must fit.
constexpr size_t ReceiveBufferBytes = 4 * GuardedHttpServer::MostHeaderBytes;

enum class HeaderState { Whole, Partial, TooLarge, Late, Ended };

/// Whether the socket has what `events` asks for within the time.
bool AwaitSocket(socket_t socket, short events, Clock::duration timeout) {
    pollfd ready{.fd = socket, .events = events, .revents = 0};
    return poll(&ready, 1, ToPollTimeout(timeout)) == 1;
}

struct Measured {
    HeaderState State;
    size_t Length;  ///< Of a whole header, up to its end.
};

/// Of the header that has arrived, which may be more or less than a whole one.
Measured Measure(std::string_view arrived) {
    const size_t end = arrived.find(HeaderEnd);
    const auto lines = static_cast<size_t>(std::ranges::count(arrived.substr(0, end), '\n')) + 1;
    const size_t bytes = end == std::string_view::npos ? arrived.size() : end + HeaderEnd.size();
    if (lines > GuardedHttpServer::MostHeaderLines || bytes > GuardedHttpServer::MostHeaderBytes) {
        return {.State = HeaderState::TooLarge, .Length = 0};
    }
    if (end == std::string_view::npos) return {.State = HeaderState::Partial, .Length = 0};
    return {.State = HeaderState::Whole, .Length = bytes};
}

/// A buffer for what has arrived of a header: a byte more than the most that one may take.
std::unique_ptr<char[]> MakeHeaderBuffer() {
    return std::make_unique_for_overwrite<char[]>(GuardedHttpServer::MostHeaderBytes + 1);
}

/// What has arrived of the request, as far as `buffer` holds, without taking it. Empty once the client has closed.
std::string_view Peek(socket_t socket, const std::unique_ptr<char[]>& buffer) {
    const ssize_t count = recv(socket, buffer.get(), GuardedHttpServer::MostHeaderBytes + 1, MSG_PEEK | MSG_DONTWAIT);
    return {buffer.get(), static_cast<size_t>(std::max<ssize_t>(count, 0))};
}

/// Waits for the whole header, looking at what has arrived without taking it, so that the library reads it as ever.
/// `header` is given a whole one.
HeaderState AwaitHeader(socket_t socket, Clock::time_point due, std::string& header) {
    const std::unique_ptr<char[]> buffer = MakeHeaderBuffer();
    for (bool isHalfClosed = false;;) {
        const std::string_view arrived = Peek(socket, buffer);
        if (arrived.empty()) return HeaderState::Ended;
        const Measured measure = Measure(arrived);
        if (measure.State == HeaderState::Whole) header = arrived.substr(0, measure.Length);
        // A client that has sent all of its request may close its side, and still read the answer. The close is seen
        // by the same look as the last of the request, so the request is looked at once more after it.
        if (measure.State != HeaderState::Partial) return measure.State;
        if (isHalfClosed) return HeaderState::Ended;
        if (Clock::now() >= due) return HeaderState::Late;
        isHalfClosed = AwaitSocket(socket, POLLRDHUP, std::min<Clock::duration>(LookAgainAfter, due - Clock::now()));
    }
}

/// The length of the body that a whole header gives, as the library reads it: 0 where it gives none, as where its body
/// comes in chunks, which is refused before it is read. Nothing where the two could read it apart, which is refused as
/// soon as it is seen: a length that is not all digits or does not fit, more than one, or a line that ends without its
/// carriage return, which the library passes over as though it were not there. Only a field named exactly so counts,
/// as in the library.
std::optional<size_t> BodyLengthOf(std::string_view header) {
    constexpr std::string_view name = "content-length";
    const auto isNamed = [&](std::string_view line) {
        return line.size() > name.size() && line[name.size()] == ':' &&
               std::ranges::equal(line.substr(0, name.size()), name, [](char left, char right) {
                   return std::tolower(static_cast<unsigned char>(left)) == right;
               });
    };
    std::optional<size_t> length;
    // The request line is no field.
    for (size_t start = header.find('\n') + 1, end; (end = header.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        if (end == start || header[end - 1] != '\r') return std::nullopt;
        const std::string_view line = header.substr(start, end - 1 - start);
        if (!isNamed(line)) continue;
        // Digits alone, which the library reads alike: it would take a sign, a base, a list or the first of two as it
        // could, and a length too long to hold as the largest.
        const std::string_view value = Trim(line.substr(name.size() + 1));
        size_t given = 0;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), given);
        if (length || error != std::errc() || last != value.data() + value.size()) return std::nullopt;
        length = given;
    }
    return length.value_or(0);
}

/// Answers before the library has read the request, and takes what the client sends meanwhile for up to `linger`:
/// closed with some of it unread, the connection would be reset, and its client might never read why. What has arrived
/// already is taken even without a linger, up to what the system holds unread for a connection.
void Refuse(socket_t socket, std::string_view status, Clock::duration linger) {
    const std::string answer = Format("HTTP/1.1 {0}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status);
    send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(socket, SHUT_WR);

    const Clock::time_point until = Clock::now() + linger;
    std::array<char, 4096> unread;
    ssize_t count = 0;
    for (size_t taken = 0; taken < ReceiveBufferBytes && AwaitSocket(socket, POLLIN, until - Clock::now()) &&
                           (count = recv(socket, unread.data(), unread.size(), MSG_DONTWAIT)) > 0;
         taken += static_cast<size_t>(count)) {
    }
}

/// What the lobby is to do with a connection, from what has arrived of its request: whole once its header is, within
/// the bounds, and the body that it gives a length to. A length that cannot be read is refused at once, so that it
/// holds neither a place among the whole nor a worker.
ConnectionLobby::Arrival JudgeArrival(socket_t socket) {
    using enum ConnectionLobby::Arrival;
    const std::unique_ptr<char[]> buffer = MakeHeaderBuffer();
    const std::string_view arrived = Peek(socket, buffer);
    const Measured measure = Measure(arrived);
    if (measure.State != HeaderState::Whole) return Incomplete;
    const std::optional<size_t> bodyLength = BodyLengthOf(arrived.substr(0, measure.Length));
    if (!bodyLength) {
        Refuse(socket, UnreadableLength, 0s);
        return Refused;
    }
    int unread = 0;
    if (ioctl(socket, FIONREAD, &unread) != 0) return Incomplete;
    // Written so that no length that a client gives can wrap it round.
    const auto body = static_cast<size_t>(unread) - std::min(static_cast<size_t>(unread), measure.Length);
    return body >= *bodyLength ? Whole : Incomplete;
}

/// A connection as the library reads and writes it, which ends the reading once the request has had its time, and
/// where the request ends.
class RequestStream : public httplib::Stream {
public:
    struct Bounds {
        Clock::time_point Due;
        Clock::duration ReadTimeout;
        size_t MostRead;  ///< What the library may take of the connection.
    };

    RequestStream(socket_t socket, Bounds bounds) : m_Socket(socket), m_Bounds(bounds) {}

    /// Once the request has had its time, what has arrived is still read, but nothing is waited for.
    bool is_readable() const override {
        const Clock::duration left = std::clamp<Clock::duration>(m_Bounds.Due - Clock::now(), 0s, m_Bounds.ReadTimeout);
        return m_Position < m_Length || m_Read == m_Bounds.MostRead || AwaitSocket(m_Socket, POLLIN, left);
    }

    bool is_writable() const override { return AwaitSocket(m_Socket, POLLOUT, GuardedHttpServer::WriteTimeout); }

    ssize_t read(char* destination, size_t size) override {
        if (m_Read == m_Bounds.MostRead) return 0;
        if (m_Position == m_Length) {
            if (!is_readable()) return -1;
            const ssize_t count = recv(m_Socket, m_Buffer.data(), m_Buffer.size(), 0);
            if (count <= 0) return count;
            m_Position = 0;
            m_Length = static_cast<size_t>(count);
        }
        const size_t count = std::min({size, m_Length - m_Position, m_Bounds.MostRead - m_Read});
        std::copy_n(m_Buffer.data() + m_Position, count, destination);
        m_Position += count;
        m_Read += count;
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
    Bounds m_Bounds;
    std::array<char, 4096> m_Buffer;
    size_t m_Position = 0;
    size_t m_Length = 0;
    size_t m_Read = 0;
};

/// The library's accept loop hands over each connection through this, to the lobby, which finds it a worker.
class RunAtOnce : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

}  // namespace

HttpLimits HttpLimits::Within(size_t connections) const {
    const size_t waiting = connections - std::min(connections, WorkerCount);
    HttpLimits within = *this;
    within.MostSilent = std::min(MostSilent, std::max<size_t>(waiting / 2, 1));
    within.MostAwaitingWorker = std::min(MostAwaitingWorker, std::max<size_t>(waiting - within.MostSilent, 1));
    return within;
}

GuardedHttpServer::GuardedHttpServer(HttpLimits limits)
    : m_Limits(limits),
      m_Lobby(
          limits.Lobby(), [this](const ConnectionLobby::Connection& connection) { Answer(connection); }, JudgeArrival) {
    new_task_queue = [] { return new RunAtOnce; };
}

void GuardedHttpServer::PrepareListener(socket_t socket) {
    // The whole header must fit in what the system holds for a connection, unread.
    const int receiveBuffer = static_cast<int>(ReceiveBufferBytes);
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
    m_Lobby.Admit(socket);
    return true;
}

void GuardedHttpServer::Answer(const ConnectionLobby::Connection& connection) {
    const socket_t socket = connection.Socket;
    const Clock::time_point due = connection.AcceptedAt + m_Limits.RequestTimeout;
    // One that had its time while it waited for a worker is not told so, which would hold the worker a while more.
    const bool wasLateWhenTaken = Clock::now() >= due;
    std::string header;
    switch (AwaitHeader(socket, due, header)) {
        case HeaderState::Whole: break;
        case HeaderState::TooLarge: Refuse(socket, "431 Request Header Fields Too Large", LingerAfterRefusal); return;
        case HeaderState::Late:
            if (!wasLateWhenTaken) Refuse(socket, "408 Request Timeout", LingerAfterRefusal);
            return;
        case HeaderState::Partial:
        case HeaderState::Ended: return;
    }

    // One whose header came in parts was not seen whole by the lobby.
    const std::optional<size_t> bodyLength = BodyLengthOf(header);
    if (!bodyLength) return Refuse(socket, UnreadableLength, LingerAfterRefusal);

    // The library is given no more than the guard takes to be the request, whatever it would make of the rest.
    RequestStream stream(socket, {.Due = due,
                                  .ReadTimeout = m_Limits.ReadTimeout,
                                  .MostRead = header.size() + std::min(*bodyLength, SIZE_MAX - header.size())});
    bool isClosed = false;
    try {
        process_request(stream, true, isClosed, nullptr);
    } catch (const std::exception&) {
        // Thrown while the library reads a request, it would leave the worker, and end the process.
    }
}

}  // namespace tavro
