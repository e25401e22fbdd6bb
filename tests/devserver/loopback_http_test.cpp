#include "devserver/loopback_http.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <atomic>
#include <thread>

#include "support/expectations.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

/// A server, and twice as many other clients as it has workers, connected and yet to say anything.
struct CrowdedHttp : testing::Test {
    CrowdedHttp() {
        const auto port = static_cast<uint16_t>(std::stoi(Http.Uri().substr(Http.Uri().rfind(':') + 1)));
        for (size_t count = 0; count < 2 * LoopbackHttp::WorkerCount; ++count) {
            Others.emplace_back(Io).connect({asio::ip::address_v4::loopback(), port});
        }
    }

    void ExpectAnAnswerWithin(std::chrono::seconds wait) const {
        httplib::Client client(Http.Uri());
        client.set_read_timeout(wait);
        const httplib::Result result = client.Get("/page");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->body, "answer");
    }

    LoopbackHttp Http{
        0, [](const httplib::Request&, httplib::Response& response) { response.set_content("answer", "text/plain"); }};
    asio::io_context Io;
    std::vector<tcp::socket> Others;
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
