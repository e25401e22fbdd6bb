// A turn of the relay with a full room, alone and beside as many newcomers on trial that have each sent all that they
// may hold without saying that they wait: the two should cost about the same.

#include <benchmark/benchmark.h>

#include <asio/write.hpp>

#include "core/checked.h"
#include "devserver/relay_loop.h"

namespace tavro {
namespace {

using asio::ip::tcp;

void TurnOfAFullRoom(benchmark::State& state) {
    // The clock stands still, so that no trial ends and nobody falls silent for long.
    const RelayLoop::Milliseconds now{0};
    RelayLoop loop(RelayOptions{}, now);
    asio::io_context io;
    std::vector<tcp::socket> clients;
    const auto connect = [&](std::string bytes) {
        tcp::socket& client = clients.emplace_back(io);
        client.connect({asio::ip::address_v4::loopback(), loop.Port()});
        client.non_blocking(true);
        for (asio::error_code error; !bytes.empty(); loop.Poll(now)) {
            bytes.erase(0, client.write_some(asio::buffer(bytes), error));
        }
    };
    for (int32_t count = 0; count < RelayLoop::MostConnections; ++count) connect(PacketOf(JOIN, ""));
    const std::string ping = PacketOf(PING, "");
    const size_t pings = RelayLoop::MostQueuedBytesOutsideAFight / ping.size() - 1;
    for (int64_t count = 0; count < state.range(0); ++count) {
        std::string flood = PacketOf(JOIN, "");
        for (size_t sent = 0; sent < pings; ++sent) flood += ping;
        connect(flood);
    }
    for (int32_t turns = 0; turns < 100; ++turns) loop.Poll(now);
    if (loop.ConnectionCount() != Count(clients)) state.SkipWithError("a client was closed");

    for (auto _ : state) loop.Poll(now);
}
BENCHMARK(TurnOfAFullRoom)->ArgName("onTrial")->Arg(0)->Arg(RelayLoop::MostConnections)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro
