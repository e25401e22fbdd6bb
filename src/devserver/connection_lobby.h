#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

struct pollfd;

namespace tavro {

/// Where accepted connections wait for a worker, so that a connection costs a worker only once it has something to say.
/// One that says nothing within `FirstByteTimeout` of its accept is closed here, and so is the one that has been silent
/// longest whenever more than `MostSilent` are silent. The workers take the others in the order that they spoke. When
/// more than `MostAwaitingWorker` of those wait for a worker, one whose request is still incomplete is closed: the one
/// accepted first, which is the nearest to the end of its time for a whole request. A whole request waits only for a
/// worker, and is never closed to make room: once the lobby holds all that it may, the next connections wait in the
/// system's queue, in the order that they came, until a worker is done with one. So a crowd that sends a byte and comes
/// back as soon as it is closed only closes its own, and one that sends whole requests waits its turn as others do. A
/// worker closes its connection when it is done with it, and closing the lobby ends every connection at once.
class ConnectionLobby {
public:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        int Socket = -1;
        Clock::time_point AcceptedAt{};
    };
    /// Called on a worker's thread, while the connection is open.
    using Answer = std::function<void(const Connection&)>;
    enum class Arrival : int32_t {
        Incomplete,
        Whole,
        Refused,  ///< And answered: the lobby closes it.
    };
    /// What has arrived on a connection, looked at without taking any of it. Called on the lobby's own thread, as a
    /// connection speaks and while more than may wait for a worker, and no more once it says whole.
    using Judge = std::function<Arrival(int socket)>;

    struct Limits {
        size_t WorkerCount;
        std::chrono::milliseconds FirstByteTimeout;
        /// Connections accepted that have not spoken yet.
        size_t MostSilent;
        /// Connections that have spoken and wait for a worker.
        size_t MostAwaitingWorker;

        /// All that the lobby holds at once: those that wait, and those being answered.
        size_t MostConnections() const { return MostSilent + MostAwaitingWorker + WorkerCount; }
    };

    ConnectionLobby(Limits limits, Answer answer, Judge judge);
    /// Closes it.
    ~ConnectionLobby();

    /// Takes a connection that was accepted just now. Returns once the lobby holds no more than its limits allow, so
    /// that a crowd costs no more descriptors than they do.
    void Admit(int socket);
    /// Closes every connection, cutting short those being answered, and waits for the workers. What is admitted after
    /// is closed at once.
    void Close();

private:
    /// One that has spoken and waits for a worker.
    struct Awaiting {
        ConnectionLobby::Connection Connection;
        /// Once whole, a request stays so until a worker reads it.
        bool IsWhole = false;
    };

    void Watch();
    /// Sorts those that arrived or spoke since the last time, and keeps each kind to its bound. Returns whether any
    /// spoke.
    bool Sort(std::vector<Connection>& silent, const std::vector<pollfd>& watched);
    /// Of one that has just spoken: whether it waits for a worker now.
    bool TakeSpoken(const Connection& connection);
    void CloseIncompleteBeyondBound();
    void Work();
    /// Closes one of those counted in `m_Held`, with the lock held.
    void EndHeld(int socket);
    void Wake();

    const Limits m_Limits;
    const Answer m_Answer;
    const Judge m_Judge;
    const int m_Wake;  ///< Tells the watching thread that something has changed.

    std::mutex m_Mutex;
    std::condition_variable m_HasSpoken;
    std::condition_variable m_HasRoom;
    bool m_IsClosed = false;
    std::vector<Connection> m_Arrived;  ///< Not yet seen by the watching thread, which alone holds the silent ones.
    std::deque<Awaiting> m_Spoken;      ///< In the order that they spoke.
    std::set<int> m_Answering;
    size_t m_Held = 0;  ///< Every connection admitted and not yet closed.
    std::vector<std::thread> m_Threads;
};

/// For `poll`: never negative, and rounded up, so that a wait does not end just before its time.
int ToPollTimeout(ConnectionLobby::Clock::duration duration);

}  // namespace tavro
