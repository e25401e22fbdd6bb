#include "devserver/connection_lobby.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "core/error.h"

namespace tavro {
namespace {

using Clock = ConnectionLobby::Clock;
using Connection = ConnectionLobby::Connection;

void End(int socket) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

}  // namespace

int ToPollTimeout(Clock::duration duration) {
    return static_cast<int>(std::max<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(duration).count(), 0));
}

ConnectionLobby::ConnectionLobby(Limits limits, Answer answer, Judge judge)
    : m_Limits(limits),
      m_Answer(std::move(answer)),
      m_Judge(std::move(judge)),
      m_Wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (m_Wake < 0) throw IoError("cannot make an event for the waiting connections");
    try {
        m_Threads.emplace_back(&ConnectionLobby::Watch, this);
        for (size_t count = 0; count < m_Limits.WorkerCount; ++count) {
            m_Threads.emplace_back(&ConnectionLobby::Work, this);
        }
    } catch (...) {
        // The destructor is not run for what is not made: the threads that started must end, or their end would end the
        // process.
        Close();
        close(m_Wake);
        throw;
    }
}

ConnectionLobby::~ConnectionLobby() {
    Close();
    close(m_Wake);
}

void ConnectionLobby::Admit(int socket) {
    std::unique_lock lock(m_Mutex);
    if (m_IsClosed) return End(socket);
    m_Arrived.push_back({.Socket = socket, .AcceptedAt = Clock::now()});
    ++m_Held;
    Wake();
    // Until the watching thread has made room, the next connection waits in the system's queue, where it holds no
    // descriptor of ours.
    m_HasRoom.wait(lock, [this] { return m_IsClosed || m_Held <= m_Limits.MostConnections(); });
}

void ConnectionLobby::Close() {
    {
        const std::scoped_lock lock(m_Mutex);
        if (m_IsClosed) return;
        m_IsClosed = true;
        // Wakes whatever its worker waits on, so that it ends at once.
        for (const int socket : m_Answering) shutdown(socket, SHUT_RDWR);
    }
    m_HasSpoken.notify_all();
    m_HasRoom.notify_all();
    Wake();
    for (std::thread& thread : m_Threads) thread.join();
    for (const Connection& connection : m_Arrived) End(connection.Socket);
    for (const Awaiting& awaiting : m_Spoken) End(awaiting.Connection.Socket);
    m_Arrived.clear();
    m_Spoken.clear();
}

void ConnectionLobby::EndHeld(int socket) {
    End(socket);
    --m_Held;
}

void ConnectionLobby::Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_Wake, &one, sizeof one);
}

void ConnectionLobby::Watch() {
    std::vector<Connection> silent;  // In the order of their accept.
    std::vector<pollfd> watched;
    for (;;) {
        watched.assign(1, {.fd = m_Wake, .events = POLLIN, .revents = 0});
        for (const Connection& connection : silent) {
            watched.push_back({.fd = connection.Socket, .events = POLLIN, .revents = 0});
        }
        const int timeout =
            silent.empty() ? -1 : ToPollTimeout(silent.front().AcceptedAt + m_Limits.FirstByteTimeout - Clock::now());
        poll(watched.data(), watched.size(), timeout);
        uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_Wake, &wakes, sizeof wakes);

        const std::scoped_lock lock(m_Mutex);
        if (m_IsClosed) break;
        // Those that arrived since are looked at too, so that one that has spoken already is not judged silent.
        const size_t looked = watched.size();
        for (const Connection& connection : m_Arrived) {
            silent.push_back(connection);
            watched.push_back({.fd = connection.Socket, .events = POLLIN, .revents = 0});
        }
        m_Arrived.clear();
        if (watched.size() > looked) poll(watched.data() + looked, watched.size() - looked, 0);
        if (Sort(silent, watched)) m_HasSpoken.notify_all();
        m_HasRoom.notify_all();
    }
    for (const Connection& connection : silent) End(connection.Socket);
}

bool ConnectionLobby::Sort(std::vector<Connection>& silent, const std::vector<pollfd>& watched) {
    const Clock::time_point now = Clock::now();
    std::vector<Connection> still;
    bool hasSpoken = false;
    for (size_t index = 0; index < silent.size(); ++index) {
        const Connection& connection = silent[index];
        if (watched[index + 1].revents != 0) {
            hasSpoken = TakeSpoken(connection) || hasSpoken;
        } else if (now >= connection.AcceptedAt + m_Limits.FirstByteTimeout) {
            EndHeld(connection.Socket);
        } else {
            still.push_back(connection);
        }
    }

    // They are in the order of their accept, so the first have been silent the longest.
    const auto over = static_cast<ptrdiff_t>(still.size() - std::min(still.size(), m_Limits.MostSilent));
    std::for_each(still.begin(), still.begin() + over,
                  [this](const Connection& connection) { EndHeld(connection.Socket); });
    still.erase(still.begin(), still.begin() + over);
    silent = std::move(still);

    CloseIncompleteBeyondBound();
    return hasSpoken;
}

bool ConnectionLobby::TakeSpoken(const Connection& connection) {
    const Arrival arrival = m_Judge(connection.Socket);
    if (arrival == Arrival::Refused) {
        EndHeld(connection.Socket);
        return false;
    }
    m_Spoken.push_back({.Connection = connection, .IsWhole = arrival == Arrival::Whole});
    return true;
}

void ConnectionLobby::CloseIncompleteBeyondBound() {
    // The first accepted are the nearest to the end of their time for a whole request, or past it. Each is looked at
    // again only until it is whole, so a crowd that comes back costs a look or two for each of its own.
    while (m_Spoken.size() > m_Limits.MostAwaitingWorker) {
        const auto earliest = std::ranges::min_element(m_Spoken, [](const Awaiting& left, const Awaiting& right) {
            // Those known whole go last, after every other.
            return std::tie(left.IsWhole, left.Connection.AcceptedAt) <
                   std::tie(right.IsWhole, right.Connection.AcceptedAt);
        });
        // Every one waits only for a worker, and keeps its turn: the lobby takes in no more until it has room.
        if (earliest->IsWhole) return;
        if (m_Judge(earliest->Connection.Socket) == Arrival::Whole) {
            earliest->IsWhole = true;
        } else {
            EndHeld(earliest->Connection.Socket);
            m_Spoken.erase(earliest);
        }
    }
}

void ConnectionLobby::Work() {
    for (;;) {
        Connection connection;
        {
            std::unique_lock lock(m_Mutex);
            m_HasSpoken.wait(lock, [&] { return m_IsClosed || !m_Spoken.empty(); });
            if (m_IsClosed) return;
            connection = m_Spoken.front().Connection;
            m_Spoken.pop_front();
            m_Answering.insert(connection.Socket);
        }
        try {
            m_Answer(connection);
        } catch (...) {
            // What fails in one connection, even for want of memory, ends that one alone, and not the process.
        }
        // Once out of the set, it cannot be shut by `Close` after it is closed here and its number given again.
        const std::scoped_lock lock(m_Mutex);
        m_Answering.erase(connection.Socket);
        EndHeld(connection.Socket);
        m_HasRoom.notify_all();
    }
}

}  // namespace tavro
