#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace tavro {

/// Where accepted connections wait for a worker, so that a connection costs a worker only once it has something to say.
/// One that says nothing within `FirstByteTimeout` of its accept is closed here, and so is the one that has been silent
/// longest whenever more than `MostWaiting` are silent. The workers take the others in the order that they spoke; when
/// more than `MostWaiting` of those wait for a worker, the one accepted first is closed, which is the nearest to the
/// end of its time for a whole request, so that a newcomer with its request ready is not turned away for those that are
/// late. A worker closes its connection when it is done with it, and closing the lobby ends every connection at once.
class ConnectionLobby {
public:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        int Socket = -1;
        Clock::time_point AcceptedAt{};
    };
    /// Called on a worker's thread, while the connection is open.
    using Answer = std::function<void(const Connection&)>;

    struct Limits {
        size_t WorkerCount;
        std::chrono::milliseconds FirstByteTimeout;
        /// Connections accepted that have not spoken yet, and as many again that have spoken and wait for a worker.
        size_t MostWaiting;
    };

    ConnectionLobby(Limits limits, Answer answer);
    /// Closes it.
    ~ConnectionLobby();

    /// Takes a connection that was accepted just now.
    void Admit(int socket);
    /// Closes every connection, cutting short those being answered, and waits for the workers. What is admitted after
    /// is closed at once.
    void Close();

private:
    void Watch();
    void Work();
    void Wake();

    const Limits m_Limits;
    const Answer m_Answer;
    const int m_Wake;  ///< Tells the watching thread that something has changed.

    std::mutex m_Mutex;
    std::condition_variable m_HasSpoken;
    bool m_IsClosed = false;
    std::vector<Connection> m_Arrived;  ///< Not yet seen by the watching thread, which alone holds the silent ones.
    std::deque<Connection> m_Spoken;    ///< In the order that they spoke.
    std::set<int> m_Answering;
    std::vector<std::thread> m_Threads;
};

/// For `poll`: never negative, and rounded up, so that a wait does not end just before its time.
int ToPollTimeout(ConnectionLobby::Clock::duration duration);

}  // namespace tavro
