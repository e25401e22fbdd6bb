#include "devserver/dev_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <malloc.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/network/packet_header.h"
#include "app/server/server_config_info.h"
#include "core/file.h"
#include "core/gzip.h"
#include "core/json.h"
#include "core/text.h"
#include "devserver/dev_site.h"
#include "devserver/open_files.h"
#include "devserver/relay_loop.h"
#include "devserver/relay_messages.pb.h"
#include "platform/framework/resources/signing.h"
#include "support/expectations.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;

/// Sets the soft limit on open files for as long as it lives.
class SoftOpenFileLimit {
public:
    explicit SoftOpenFileLimit(rlim_t soft) {
        getrlimit(RLIMIT_NOFILE, &m_Before);
        const rlimit lowered{.rlim_cur = soft, .rlim_max = m_Before.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~SoftOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_Before); }

private:
    rlimit m_Before{};
};

rlim_t SoftLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

TEST(OpenFiles, RaisesTheSoftLimitToTheHardOne) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max <= 64) GTEST_SKIP() << "the hard limit leaves nothing to raise";
    const SoftOpenFileLimit lowered(64);
    EXPECT_EQ(RaiseOpenFileLimit(), limit.rlim_max);
    EXPECT_EQ(SoftLimit(), limit.rlim_max);
}

/// Connections from a process of their own, so that they take its descriptors and not those of the server under test:
/// each sends a byte of a request, nothing, or a whole request, in that order, and all are held open until this ends.
/// Make it before anything starts a thread, so that the other process may do what it likes.
class Crowd {
public:
    Crowd(size_t speaking, size_t silent, size_t whole = 0) {
        int toCrowd[2];
        int fromCrowd[2];
        if (pipe(toCrowd) != 0 || pipe(fromCrowd) != 0) std::abort();
        m_Process = fork();
        if (m_Process == 0) {
            close(toCrowd[1]);
            close(fromCrowd[0]);
            Come(toCrowd[0], fromCrowd[1], speaking, silent, whole);
        }
        close(toCrowd[0]);
        close(fromCrowd[1]);
        m_ToCrowd = toCrowd[1];
        m_FromCrowd = fromCrowd[0];
    }

    ~Crowd() {
        close(m_ToCrowd);
        close(m_FromCrowd);
        waitpid(m_Process, nullptr, 0);
    }

    /// Returns once every one of them is connected.
    void Connect(uint16_t port) {
        ASSERT_EQ(write(m_ToCrowd, &port, sizeof port), ssize_t(sizeof port));
        char connected = 0;
        ASSERT_EQ(read(m_FromCrowd, &connected, 1), 1);
    }

private:
    [[noreturn]] static void Come(int orders, int report, size_t speaking, size_t silent, size_t whole) {
        // It has descriptors for every one of its connections, whatever the test allows itself.
        RaiseOpenFileLimit();
        uint16_t port = 0;
        if (read(orders, &port, sizeof port) != sizeof port) _exit(1);
        const sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        std::vector<int> sockets;
        constexpr std::string_view wholeRequest = "GET /nothing HTTP/1.1\r\n\r\n";
        for (size_t index = 0; index < speaking + silent + whole; ++index) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            if (socket < 0 || connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) _exit(1);
            const std::string_view request = index < speaking ? "G" : index < speaking + silent ? "" : wholeRequest;
            if (send(socket, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) _exit(1);
            sockets.push_back(socket);
        }
        const char connected = 1;
        if (write(report, &connected, 1) != 1) _exit(1);
        // Until the test closes its end.
        while (read(orders, &port, sizeof port) > 0) {
        }
        _exit(0);
    }

    pid_t m_Process = -1;
    int m_ToCrowd = -1;
    int m_FromCrowd = -1;
};

uint16_t PortOf(std::string_view uri) { return static_cast<uint16_t>(ParseInt(Split(uri, ':').back()).value_or(0)); }

/// Whether the relay takes a new player in, and answers it.
bool IsAnsweredByTheRelay(uint16_t port) {
    PacketHeader join;
    join.PacketHeaderLength = PacketHeader::Size;
    join.ServiceType = ServiceType::Sync;
    join.MessageId = static_cast<uint16_t>(JOIN);
    std::string packet;
    join.AppendTo(packet);

    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in relay{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::array<char, PacketHeader::Size> answer{};
    pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
    const bool isAnswered = connect(socket, reinterpret_cast<const sockaddr*>(&relay), sizeof relay) == 0 &&
                            send(socket, packet.data(), packet.size(), MSG_NOSIGNAL) == ssize_t(packet.size()) &&
                            poll(&ready, 1, 5'000) == 1 && recv(socket, answer.data(), answer.size(), 0) > 0;
    close(socket);
    return isAnswered;
}

TEST(DevServer, KeepsRoomForTheRelayAndARepublishWhateverCrowdsItsHttpSide) {
    // Far more than the room left for connections, of every kind that the HTTP side holds: the first take its workers,
    // and the whole requests, which are never closed to make room, keep it holding all that it may.
    Crowd crowd(600, 300, 400);
    // Room for a few hundred more files than are open now.
    const SoftOpenFileLimit lowered(static_cast<rlim_t>(400 - FreeDescriptors() + SoftLimit()));
    DevServer server({.ContentFolder = SourceFolder() / "sample" / "content"});
    httplib::Client client(server.Uri());
    const httplib::Result config = client.Get(Format("/{0}", DevSite::ConfigPath));
    ASSERT_TRUE(config) << httplib::to_string(config.error());
    const uint16_t relayPort =
        PortOf(FromJson<ServerConfigInfo>(config->body).data.value_or(ServerConfigData{}).servers_url);

    crowd.Connect(PortOf(server.Uri()));
    // For the server to take in as many as it will.
    std::this_thread::sleep_for(500ms);

    // The relay's room, those on trial and the newcomer that it takes in or turns away; and a republish, which holds a
    // folder for each level of its walk and the file that it reads.
    EXPECT_GE(FreeDescriptors(), size_t{RelayLoop::MostOpen + 1 + 32});

    EXPECT_NO_THROW(server.Publish());
    EXPECT_TRUE(IsAnsweredByTheRelay(relayPort));
    // A request that is whole waits only for a worker, which the crowd's keep for their time for a whole request.
    client.set_read_timeout(10s);
    const httplib::Result page = client.Get(Format("/{0}", DevSite::ConfigPath));
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
}

/// What the heap holds now, as far as the allocator tells: nothing where it does not.
size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

/// Bytes that gzip cannot make smaller, so that their page is as large.
std::string Incompressible(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

/// Asks for a page and reads none of the answer, so that the server is held up sending it.
int AskWithoutReading(uint16_t port, std::string_view path) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Small, so that the system takes little of the page off the server's hands.
    const int receiveBuffer = 4096;
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const std::string request = Format("GET /{0} HTTP/1.1\r\n\r\n", path);
    EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server), 0);
    EXPECT_EQ(send(socket, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    return socket;
}

/// The body of an answer whose header says its length, once all of it has come.
std::string ReadBody(int socket) {
    std::string answer;
    std::array<char, 65536> buffer;
    for (ssize_t count; (count = recv(socket, buffer.data(), buffer.size(), 0)) > 0;) {
        answer.append(buffer.data(), size_t(count));
    }
    const size_t start = answer.find("\r\n\r\n");
    return start == std::string::npos ? "" : answer.substr(start + 4);
}

TEST(DevServer, AnswersEveryReaderOfAPageFromTheOneCopyThatItHolds) {
    const TemporaryFolder content;
    const std::string bytes = Incompressible(size_t{8} << 20, 1);
    WriteFile(content / "large.bin", bytes);
    const std::string path = Format("res/android_zh/files/{0}.gz", Sha256Hex(bytes));
    DevServer server({.ContentFolder = content.Path});

    constexpr size_t readers = 4;
    const size_t before = HeapInUse();
    std::vector<int> sockets;
    for (size_t count = 0; count < readers; ++count) sockets.push_back(AskWithoutReading(PortOf(server.Uri()), path));
    // Once the answer has begun, whatever it is sent from has been made.
    for (const int socket : sockets) {
        pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
        ASSERT_EQ(poll(&ready, 1, 5'000), 1);
    }
    // A copy for each would hold all of them.
    const size_t after = HeapInUse();
    if (before != 0) {
        EXPECT_LT(after - std::min(after, before), bytes.size());
    }

    // A republish leaves the answers under way as they were.
    WriteFile(content / "large.bin", "smaller");
    server.Publish();
    for (const int socket : sockets) {
        EXPECT_EQ(ReadBody(socket), Gzip(bytes));
        close(socket);
    }

    httplib::Client client(server.Uri());
    const httplib::Result part =
        client.Get(Format("/res/android_zh/files/{0}.gz", Sha256Hex("smaller")), {{"Range", "bytes=2-5"}});
    ASSERT_TRUE(part) << httplib::to_string(part.error());
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, Gzip("smaller").substr(2, 4));
}

TEST(DevServer, RefusesToStartWhenTheLimitOnOpenFilesLeavesTooLittleRoom) {
    const SoftOpenFileLimit lowered(static_cast<rlim_t>(20 - FreeDescriptors() + SoftLimit()));
    EXPECT_ERROR(DevServer({.ContentFolder = SourceFolder() / "sample" / "content"}), IoError,
                 "the limit on open files leaves room for");
}

}  // namespace
}  // namespace tavro
