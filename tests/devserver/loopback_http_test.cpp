#include "devserver/loopback_http.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <memory>
#include <thread>

#include "core/text.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

constexpr size_t Workers = HttpLimits{}.WorkerCount;

void Answer(const httplib::Request&, httplib::Response& response) { response.set_content("answer", "text/plain"); }

uint16_t PortOf(const LoopbackHttp& http) {
    return static_cast<uint16_t>(std::stoi(http.Uri().substr(http.Uri().rfind(':') + 1)));
}

tcp::socket Connect(asio::io_context& io, const LoopbackHttp& http) {
    tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), PortOf(http)});
    return socket;
}

/// Whether the server ends the connection within the time, without a word.
bool IsClosedWithin(tcp::socket& socket, std::chrono::milliseconds wait) {
    pollfd ready{.fd = socket.native_handle(), .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, static_cast<int>(wait.count())) != 1) return false;
    char answer[16];
    asio::error_code closed;
    return socket.read_some(asio::buffer(answer), closed) == 0 && closed;
}

/// All that the server answers, up to its close.
std::string ReadToTheEnd(tcp::socket& socket) {
    std::string answer;
    asio::error_code closed;
    asio::read(socket, asio::dynamic_buffer(answer), closed);
    EXPECT_EQ(closed, asio::error::eof) << closed.message();
    return answer;
}

/// A server, and other clients connected to it, yet to say anything: twice as many as it has workers, unless told.
struct CrowdedHttp : testing::Test {
    explicit CrowdedHttp(size_t others = 2 * Workers, HttpLimits limits = {}) : Http(0, Answer, limits) {
        for (size_t count = 0; count < others; ++count) Others.push_back(Connect(Io, Http));
    }

    void ExpectAnAnswerWithin(std::chrono::milliseconds wait) const {
        httplib::Client client(Http.Uri());
        client.set_read_timeout(wait);
        const httplib::Result result = client.Get("/page");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->body, "answer");
    }

    LoopbackHttp Http;
    asio::io_context Io;
    std::vector<tcp::socket> Others;
};

/// The same, with a time for a whole request that a test can wait out.
struct HurriedHttp : CrowdedHttp {
    static constexpr GuardedHttpServer::Milliseconds RequestTimeout{300};
    HurriedHttp() : CrowdedHttp(2 * Workers, {.RequestTimeout = RequestTimeout}) {}
};

/// With as many silent clients as would have kept a request waiting for most of half a minute, were each given a
/// worker in turn.
struct ThrongedHttp : CrowdedHttp {
    ThrongedHttp() : CrowdedHttp(25 * Workers) {}
};

TEST_F(CrowdedHttp, AnswersWhileSlowClientsTryToHoldEveryWorker) {
    // Each sends a byte of its request every two seconds: a pause longer than the server waits, which would hold a
    // worker for good if it waited longer.
    for (tcp::socket& socket : Others) socket.write_some(asio::buffer("G", 1));
    std::jthread trickle([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            for (int step = 0; step < 20 && !stop.stop_requested(); ++step) std::this_thread::sleep_for(100ms);
            for (tcp::socket& socket : Others) {
                asio::error_code closed;
                socket.write_some(asio::buffer("E", 1), closed);
            }
        }
    });
    ExpectAnAnswerWithin(30s);
}

TEST_F(ThrongedHttp, AnswersAtOnceWhileSilentClientsWait) {
    // A silent client holds no worker, however many there are.
    ExpectAnAnswerWithin(5s);
}

TEST(LoopbackHttp, TakesACrowdOfConnectionsWithoutTheSystemDroppingAny) {
    // Were the backlog short, the system would drop an opening that finds it full, and its client would send it again
    // a second later: which the client's count of what it had to send again shows.
    LoopbackHttp http(0, Answer);
    asio::io_context io;
    std::vector<tcp::socket> crowd;
    uint32_t sentAgain = 0;
    for (size_t count = 0; count < 64; ++count) {
        tcp::socket& socket = crowd.emplace_back(Connect(io, http));
        asio::write(socket, asio::buffer(std::string_view("G")));
        tcp_info info{};
        socklen_t size = sizeof info;
        ASSERT_EQ(getsockopt(socket.native_handle(), IPPROTO_TCP, TCP_INFO, &info, &size), 0);
        sentAgain += info.tcpi_total_retrans;
    }
    EXPECT_EQ(sentAgain, 0u);
}

TEST(LoopbackHttp, ClosesTheLongestSilentOfMoreClientsThanMayWait) {
    constexpr size_t most = 4;
    // Silence is let be for longer than the test could take, so that only their number closes them.
    LoopbackHttp http(0, Answer, {.ReadTimeout = 10min, .MostSilent = most, .MostAwaitingWorker = most});
    asio::io_context io;
    std::vector<tcp::socket> silent;
    for (size_t count = 0; count < 2 * most; ++count) silent.push_back(Connect(io, http));

    for (size_t index = 0; index < most; ++index) EXPECT_TRUE(IsClosedWithin(silent[index], 10s)) << index;
    // The server is given a while to close more than it should, before the rest are looked at.
    EXPECT_FALSE(IsClosedWithin(silent[most], 200ms));
    for (size_t index = most + 1; index < silent.size(); ++index) {
        EXPECT_FALSE(IsClosedWithin(silent[index], 0ms)) << index;
    }
    asio::write(silent.back(), asio::buffer(std::string_view("GET /page HTTP/1.1\r\n\r\n")));
    EXPECT_THAT(ReadToTheEnd(silent.back()), testing::EndsWith("answer"));
}

TEST(LoopbackHttp, AnswersAClientBehindMoreThatHaveSpokenThanMayWait) {
    constexpr size_t most = 4;
    constexpr GuardedHttpServer::Milliseconds requestTimeout{2'000};
    LoopbackHttp http(0, Answer, {.RequestTimeout = requestTimeout, .MostSilent = most, .MostAwaitingWorker = most});
    asio::io_context io;
    // Clients for every worker, and twice as many more as may wait for one, that each send a byte of a request and no
    // more. They come a few at a time, so that no more are silent at once than may be.
    std::vector<tcp::socket> stalled;
    while (stalled.size() < Workers + 2 * most) {
        for (size_t count = 0; count < most; ++count) {
            stalled.push_back(Connect(io, http));
            asio::write(stalled.back(), asio::buffer("G", 1));
        }
        // For the server to see them speak.
        std::this_thread::sleep_for(50ms);
    }

    // It waits until the workers are done with those before it, which have had their time for a whole request.
    httplib::Client client(http.Uri());
    client.set_read_timeout(10 * requestTimeout);
    const httplib::Result result = client.Get("/page");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->body, "answer");
}

/// A server with one worker, held by a client whose request has begun and goes no further, and that lets every request
/// take longer than a test could: so that only the bound on those that wait for a worker closes anyone.
struct BusyHttp : testing::Test {
    static constexpr size_t Most = 4;

    explicit BusyHttp(size_t mostSilent = HttpLimits{}.MostSilent)
        : Http(0, Answer,
               {.WorkerCount = 1,
                .ReadTimeout = 10min,
                .RequestTimeout = 10min,
                .MostSilent = mostSilent,
                .MostAwaitingWorker = Most}),
          Holder(Send("G")) {
        // For the worker to take it before any other has spoken.
        std::this_thread::sleep_for(100ms);
    }

    /// A client that sends `request`, accepted after every one before it.
    tcp::socket Send(std::string_view request) {
        tcp::socket socket = Connect(Io, Http);
        asio::write(socket, asio::buffer(request));
        return socket;
    }

    /// Frees the worker for the next in the order that they spoke.
    void FreeTheWorker() { Holder.close(); }

    LoopbackHttp Http;
    asio::io_context Io;
    tcp::socket Holder;
};

constexpr std::string_view WholeRequest = "GET /page HTTP/1.1\r\n\r\n";

TEST_F(BusyHttp, ClosesTheEarliestIncompleteRequestsPastTheBoundAndNeverAWholeOne) {
    // The whole request comes first, so it is the nearest to the end of its time of all that wait: as a request of a
    // crowd that sends a byte and comes back as soon as it is closed would be. A header is not the whole request when
    // a body is still to come, however long it says that body is.
    tcp::socket whole = Send("POST /page HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello");
    const std::array<std::string_view, 3> incomplete = {
        "G",
        "POST /page HTTP/1.1\r\nContent-Length: 6\r\n\r\nhello",
        "POST /page HTTP/1.1\r\nContent-Length: 18446744073709551615\r\n\r\nhello",
    };
    std::vector<tcp::socket> stalled;
    for (size_t count = 0; count < 2 * Most; ++count) stalled.push_back(Send(incomplete[count % incomplete.size()]));

    // Of the 2 * Most + 1 that wait, Most stay: the whole one and the latest of the rest.
    const size_t closed = Most + 1;
    for (size_t index = 0; index < closed; ++index) EXPECT_TRUE(IsClosedWithin(stalled[index], 5s)) << index;
    EXPECT_FALSE(IsClosedWithin(whole, 200ms));
    for (size_t index = closed; index < stalled.size(); ++index) {
        EXPECT_FALSE(IsClosedWithin(stalled[index], 0ms)) << index;
    }
    FreeTheWorker();
    EXPECT_THAT(ReadToTheEnd(whole), testing::EndsWith("answer"));
}

/// The same, holding no more connections than the one being answered, Most that wait and Most silent: enough silent
/// ones that a request that is seen before it speaks is not closed.
struct FullHttp : BusyHttp {
    static constexpr size_t Held = 1 + Most + Most;
    FullHttp() : BusyHttp(Most) {}
};

TEST_F(FullHttp, ClosesNoWholeRequestAndTakesInThoseThatItCannotHoldOnceItHasRoom) {
    // Twice as many as it holds: past the bound on those that wait, and past all that it holds, which wait in the
    // system's queue.
    std::vector<tcp::socket> whole;
    for (size_t count = 0; count < 2 * Held; ++count) whole.push_back(Send(WholeRequest));
    FreeTheWorker();
    for (size_t index = 0; index < whole.size(); ++index) {
        EXPECT_THAT(ReadToTheEnd(whole[index]), testing::EndsWith("answer")) << index;
    }
}

/// Lengths of a body that the library would read otherwise than as the digits that they are, or not at all.
constexpr std::array<std::string_view, 10> UnreadableLengths = {
    "Content-Length: +5\r\n",
    "Content-Length: 0x5\r\n",
    "Content-Length: -1\r\n",
    "Content-Length: 99999999999999999999\r\n",
    "Content-Length: 5, 5\r\n",
    "Content-Length: %35\r\n",
    "Content-Length:\r\n",
    "Content-Length: 5\r\ncontent-length: 7\r\n",
    "Content-Length: 5\r\nContent-Length: 5\r\n",
    // The library passes over a line that ends without its carriage return, and would find no length.
    "Content-Length: 5\nX-After: 1\r\n",
};

TEST_F(BusyHttp, RefusesALengthThatItCannotReadWithoutAWorker) {
    // No body follows: one that took a length it cannot read for none would wait for the worker, and the library would
    // then wait for a body, so only a refusal at once answers within the time.
    for (const std::string_view length : UnreadableLengths) {
        tcp::socket socket = Send(Format("POST /page HTTP/1.1\r\n{0}\r\n", length));
        pollfd ready{.fd = socket.native_handle(), .events = POLLIN, .revents = 0};
        ASSERT_EQ(poll(&ready, 1, 5'000), 1) << length;
        EXPECT_THAT(ReadToTheEnd(socket), testing::StartsWith("HTTP/1.1 400 ")) << length;
    }
}

TEST(LoopbackHttp, RefusesALengthThatItCannotReadAsSoonAsAHeaderThatCameInPartsIsWhole) {
    // Times that a test would never wait out: only the refusal answers.
    LoopbackHttp http(0, Answer, {.ReadTimeout = 10min, .RequestTimeout = 10min});
    for (const std::string_view length : UnreadableLengths) {
        asio::io_context io;
        tcp::socket socket = Connect(io, http);
        socket.set_option(tcp::no_delay(true));
        asio::write(socket, asio::buffer(Format("POST /page HTTP/1.1\r\n{0}", length)));
        // So that the server takes it before the header is whole.
        std::this_thread::sleep_for(50ms);
        asio::write(socket, asio::buffer(std::string_view("\r\n")));
        pollfd ready{.fd = socket.native_handle(), .events = POLLIN, .revents = 0};
        ASSERT_EQ(poll(&ready, 1, 5'000), 1) << length;
        EXPECT_THAT(ReadToTheEnd(socket), testing::StartsWith("HTTP/1.1 400 ")) << length;
    }
}

TEST(LoopbackHttp, StopsAtOnceWhateverWaitsAndWhateverIsBeingAnswered) {
    auto http = std::make_unique<LoopbackHttp>(0, Answer);
    asio::io_context io;
    // Were each given a worker in turn, a second for each eight of them, these would keep it for most of a minute.
    std::vector<tcp::socket> clients;
    for (size_t count = 0; count < 50 * Workers; ++count) clients.push_back(Connect(io, *http));
    // And every worker held by a request that has begun and goes no further, as long as it is let.
    for (size_t count = 0; count < Workers; ++count) {
        clients.push_back(Connect(io, *http));
        asio::write(clients.back(), asio::buffer(std::string_view("GET /page HTTP/1.1\r\nX-Slow: ")));
    }
    // For the server to take them all in: one that it had not would only be dropped with it.
    std::this_thread::sleep_for(200ms);

    const auto start = std::chrono::steady_clock::now();
    http.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    for (tcp::socket& client : clients) EXPECT_TRUE(IsClosedWithin(client, 2s));
}

TEST(LoopbackHttp, StopsAtOnceWhileWholeRequestsWaitForRoomInTheSystemsQueue) {
    // Its one worker is held for longer than the test lets a stop take.
    auto http = std::make_unique<LoopbackHttp>(
        0, Answer,
        HttpLimits{
            .WorkerCount = 1, .ReadTimeout = 20s, .RequestTimeout = 20s, .MostSilent = 1, .MostAwaitingWorker = 1});
    asio::io_context io;
    std::vector<tcp::socket> clients;
    clients.push_back(Connect(io, *http));
    asio::write(clients.back(), asio::buffer("G", 1));
    // For the worker to take it before any other has spoken.
    std::this_thread::sleep_for(100ms);
    for (size_t count = 0; count < 8; ++count) {
        clients.push_back(Connect(io, *http));
        asio::write(clients.back(), asio::buffer(WholeRequest));
    }
    // For the server to take in all that it holds.
    std::this_thread::sleep_for(200ms);

    const auto start = std::chrono::steady_clock::now();
    http.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(HurriedHttp, AnswersWhileClientsThatNeverPauseForLongTryToHoldEveryWorker) {
    // Half of them are within the header, half within a body; all send a byte far more often than the server waits.
    for (size_t index = 0; index < Others.size(); ++index) {
        const std::string_view start =
            index % 2 == 0 ? "GET /page HTTP/1.1\r\nX-Slow: " : "POST /page HTTP/1.1\r\nContent-Length: 100000\r\n\r\n";
        Others[index].write_some(asio::buffer(start));
    }
    std::jthread trickle([&](std::stop_token stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(50ms)) {
            for (tcp::socket& socket : Others) {
                asio::error_code closed;
                socket.write_some(asio::buffer("s", 1), closed);
            }
        }
    });
    // Each holds a worker for a request's time at most, and they are two to a worker.
    ExpectAnAnswerWithin(20 * RequestTimeout);
    trickle.request_stop();
    trickle.join();

    for (tcp::socket& socket : Others) {
        char answer[4096];
        asio::error_code closed;
        while (!closed) socket.read_some(asio::buffer(answer), closed);
        EXPECT_TRUE(closed == asio::error::eof || closed == asio::error::connection_reset) << closed.message();
    }
}

TEST(LoopbackHttp, AnswersAHeaderOfTooManyLinesOrBytesWith431) {
    LoopbackHttp http(
        0, [](const httplib::Request&, httplib::Response& response) { response.set_content("answer", "text/plain"); });
    httplib::Client client(http.Uri());
    struct Case {
        const char* Name;
        size_t Lines;
        size_t LineLength;
        int Status;
    };
    for (const Case& test :
         {Case{"too many lines", 120, 1, 431}, {"too many bytes", 10, 7'000, 431}, {"within both", 80, 700, 200}}) {
        httplib::Headers headers;
        for (size_t line = 0; line < test.Lines; ++line) {
            headers.emplace(Format("X-Filler-{0}", line), std::string(test.LineLength, 'f'));
        }
        const httplib::Result result = client.Get("/page", headers);
        ASSERT_TRUE(result) << test.Name << ": " << httplib::to_string(result.error());
        EXPECT_EQ(result->status, test.Status) << test.Name;
    }
}

TEST(LoopbackHttp, TakesNoBodyThatComesInChunks) {
    std::atomic<size_t> longest = 0;
    LoopbackHttp http(0, [&](const httplib::Request& request, httplib::Response&) {
        longest = std::max(longest.load(), request.body.size());
    });
    httplib::Client client(http.Uri());

    // In chunks, twice the most that a body may hold. The server may close before the client has sent it all.
    const std::string chunk(64 << 10, 'c');
    const httplib::Result result = client.Post(
        "/report",
        [&](size_t offset, httplib::DataSink& sink) {
            if (offset < (2 << 20)) return sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        },
        "text/plain");
    EXPECT_EQ(longest, 0u);
    if (result) {
        EXPECT_EQ(result->status, 411);
    }
}

TEST(LoopbackHttp, ReadsABodyByTheLengthThatItsHeaderGivesAndAsNoneWithout) {
    // It answers with the body that it was given.
    LoopbackHttp http(0, [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "text/plain");
    });
    struct Case {
        const char* Name;
        const char* Header;
        const char* Answer;
    };
    for (const Case& test : {Case{"a length", "Content-Length: 5\r\n", "hello"},
                             {"a length in small letters", "content-length: 5\r\n", "hello"},
                             {"a length between blanks", "Content-Length: \t 5 \t\r\n", "hello"},
                             {"a length with zeros before it", "Content-Length: 005\r\n", "hello"},
                             {"a length that is not the field's", "Content-Type: text/plain; length=5\r\n", ""},
                             {"no length", "", ""}}) {
        asio::io_context io;
        tcp::socket socket = Connect(io, http);
        // It goes on sending, and does not close; what comes after a request that has no body is not read.
        asio::write(socket, asio::buffer(Format("POST /report HTTP/1.1\r\n{0}\r\nhello, and more", test.Header)));
        const std::string answer = ReadToTheEnd(socket);
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200 ")) << test.Name;
        EXPECT_THAT(answer, testing::EndsWith(Format("\r\n\r\n{0}", test.Answer))) << test.Name;
    }
}

TEST(LoopbackHttp, AnswersARequestThatItsClientEndsItsSideAfter) {
    LoopbackHttp http(0, Answer);
    for (const bool isInTwoParts : {false, true}) {
        asio::io_context io;
        tcp::socket socket = Connect(io, http);
        socket.set_option(tcp::no_delay(true));
        asio::write(socket, asio::buffer(std::string_view("GET /page HTTP/1.1\r\nHost: here\r\n")));
        // So that the server sees the first part alone; the test holds either way.
        if (isInTwoParts) std::this_thread::sleep_for(50ms);
        asio::write(socket, asio::buffer(std::string_view("\r\n")));
        socket.shutdown(tcp::socket::shutdown_send);
        const std::string answer = ReadToTheEnd(socket);
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200 ")) << isInTwoParts;
        EXPECT_THAT(answer, testing::EndsWith("answer")) << isInTwoParts;
    }
}

TEST(LoopbackHttp, RefusesToSendAPageOnceForEachOfSeveralRanges) {
    const std::string page(1000, 'p');
    LoopbackHttp http(0, [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(page, "application/octet-stream");
    });
    httplib::Client client(http.Uri());

    const httplib::Result copies = client.Get("/page", {{"Range", "bytes=0-,0-,0-,0-"}});
    ASSERT_TRUE(copies) << httplib::to_string(copies.error());
    EXPECT_EQ(copies->status, 416);
    EXPECT_EQ(copies->body, "");

    const httplib::Result part = client.Get("/page", {{"Range", "bytes=10-19"}});
    ASSERT_TRUE(part) << httplib::to_string(part.error());
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, page.substr(10, 10));
}

}  // namespace
}  // namespace tavro
