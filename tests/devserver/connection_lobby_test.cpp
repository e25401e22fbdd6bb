#include "devserver/connection_lobby.h"

#include <sys/socket.h>
#include <unistd.h>

#include <new>
#include <string>

#include "support/expectations.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;

/// What the other end sent, up to its close.
std::string ReadToTheEnd(int socket) {
    std::string read;
    char buffer[64];
    for (ssize_t count; (count = recv(socket, buffer, sizeof buffer, 0)) > 0;) read.append(buffer, size_t(count));
    return read;
}

TEST(ConnectionLobby, ClosesOnlyTheConnectionWhoseAnswerThrows) {
    // One worker, so that the second connection is answered only if the first left it working.
    ConnectionLobby lobby(
        {.WorkerCount = 1, .FirstByteTimeout = 10s, .MostSilent = 4, .MostAwaitingWorker = 4},
        [](const ConnectionLobby::Connection& connection) {
            char first = 0;
            if (recv(connection.Socket, &first, 1, 0) == 1 && first == 'x') throw std::bad_alloc();
            send(connection.Socket, "answer", 6, MSG_NOSIGNAL);
        },
        [](int) { return ConnectionLobby::Arrival::Whole; });
    for (const auto& [request, answer] : {std::pair{'x', ""}, {'y', "answer"}}) {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        lobby.Admit(ends[0]);
        ASSERT_EQ(write(ends[1], &request, 1), 1);
        EXPECT_EQ(ReadToTheEnd(ends[1]), answer) << request;
        close(ends[1]);
    }
}

}  // namespace
}  // namespace tavro
