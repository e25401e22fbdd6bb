/*
 * Polls a RelayLoop from a thread of its own, about every 2 ms by the steady clock, until that
 * thread is asked to stop.
 */
#include "devserver/sync_relay.h"

#include "core/text.h"
#include "devserver/relay_loop.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;

RelayLoop::Milliseconds Now() {
    return std::chrono::floor<RelayLoop::Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

SyncRelay::SyncRelay(const RelayOptions& options) {
    auto loop = std::make_unique<RelayLoop>(options, Now());
    // The port is read before the loop moves into the thread.
    m_Uri = Format("tcp://127.0.0.1:{0}", loop->Port());
    m_Thread = std::jthread([loop = std::move(loop)](std::stop_token stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(2ms)) loop->Poll(Now());
    });
}

}  // namespace tavro
