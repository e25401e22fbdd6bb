#include "devserver/loopback_http.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <atomic>
#include <thread>

#include "core/text.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

/// A server, and twice as many other clients as it has workers, connected and yet to say anything.
struct CrowdedHttp : testing::Test {
    explicit CrowdedHttp(GuardedHttpServer::Milliseconds requestTimeout = GuardedHttpServer::RequestTimeout)
        : Http(0, Answer, requestTimeout) {
        const auto port = static_cast<uint16_t>(std::stoi(Http.Uri().substr(Http.Uri().rfind(':') + 1)));
        for (size_t count = 0; count < 2 * LoopbackHttp::WorkerCount; ++count) {
            Others.emplace_back(Io).connect({asio::ip::address_v4::loopback(), port});
        }
    }

    void ExpectAnAnswerWithin(std::chrono::milliseconds wait) const {
        httplib::Client client(Http.Uri());
        client.set_read_timeout(wait);
        const httplib::Result result = client.Get("/page");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->body, "answer");
    }

    static void Answer(const httplib::Request&, httplib::Response& response) {
        response.set_content("answer", "text/plain");
    }

    LoopbackHttp Http;
    asio::io_context Io;
    std::vector<tcp::socket> Others;
};

/// The same, with a time for a whole request that a test can wait out.
struct HurriedHttp : CrowdedHttp {
    static constexpr GuardedHttpServer::Milliseconds RequestTimeout{300};
    HurriedHttp() : CrowdedHttp(RequestTimeout) {}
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

TEST_F(CrowdedHttp, AnswersWhileSilentClientsHoldEveryWorker) {
    // Each holds a worker for a second; were they waited for as long as a kept connection, this would time out.
    ExpectAnAnswerWithin(4s);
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

TEST(LoopbackHttp, TakesNoBodyThatDoesNotSayItsLength) {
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
