/*
 * Makes one outgoing TCP connection and moves its bytes without blocking the caller. A numeric
 * address becomes the only candidate at once, while a host name is looked up on a detached thread.
 * PollConnect must be called until it answers true: it collects the look-up's result and tries the
 * candidates one after another, throwing when none is left. Read and Write then work directly on
 * the connected socket and treat a would-block result as zero bytes.
 */
#include "platform/framework/network/tcp_socket.h"

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <thread>

#include "core/error.h"

namespace tavro {
namespace {

using Tcp = asio::ip::tcp;
using Endpoints = std::deque<Tcp::endpoint>;

Endpoints LookUp(const std::string& host, uint16_t port) {
    asio::io_context context;
    asio::error_code error;
    const auto results = Tcp::resolver(context).resolve(host, std::to_string(port), error);
    // Thrown on the look-up thread, this is stored in the future and comes out of the get in
    // PollConnect.
    if (error) throw IoError("cannot resolve '{0}': {1}", host, error.message());
    return Endpoints(results.begin(), results.end());
}

// The system's resolver blocks and cannot be cancelled, and Asio would wait for it when the socket is closed. A
// detached look-up shares nothing but its result, so it can simply be abandoned.
std::future<Endpoints> StartLookUp(const std::string& host, uint16_t port) {
    std::packaged_task<Endpoints()> task([host, port] { return LookUp(host, port); });
    std::future<Endpoints> result = task.get_future();
    // A future taken from a packaged task does not wait in its destructor, so dropping the socket
    // leaves the thread to end by itself.
    std::thread(std::move(task)).detach();
    return result;
}

}  // namespace

struct TcpSocket::State {
    void ConnectToNextCandidate();
    asio::error_code Open(const Tcp& protocol);

    // Declared before Socket, which is built on it and must be destroyed first.
    asio::io_context Context;
    Tcp::socket Socket{Context};
    SocketBufferSizes BufferSizes;
    std::future<Endpoints> PendingLookUp;
    Endpoints Candidates;
    // Starts as an error so that PollConnect begins the first attempt, and serves as the message
    // if the look-up gives no addresses.
    asio::error_code ConnectError = asio::error::host_not_found;
    bool IsAttemptRunning = false;
    bool HasPeerClosed = false;
    std::array<char, 64 * 1024> ReadBuffer;
};

void TcpSocket::State::ConnectToNextCandidate() {
    // The message is that of the last candidate tried.
    if (Candidates.empty()) throw IoError("{0}", ConnectError.message());
    const Tcp::endpoint endpoint = Candidates.front();
    Candidates.pop_front();

    ConnectError = Open(endpoint.protocol());
    // No attempt is running and the error is set, so the loop in PollConnect moves straight to the
    // next candidate.
    if (ConnectError) return;
    IsAttemptRunning = true;
    // The handler runs only inside Context.poll, on the thread that calls PollConnect, so these
    // fields need no lock.
    Socket.async_connect(endpoint, [this](const asio::error_code& error) {
        IsAttemptRunning = false;
        ConnectError = error;
    });
}

asio::error_code TcpSocket::State::Open(const Tcp& protocol) {
    asio::error_code error;
    // Drops the socket of a failed attempt, since the next candidate may need another protocol,
    // such as IPv6 after IPv4.
    Socket.close(error);
    Socket.open(protocol, error);
    // Makes the direct reads and writes return would_block instead of waiting.
    if (!error) Socket.non_blocking(true, error);

    // Only tuning: a system that refuses these still connects.
    asio::error_code ignored;
    Socket.set_option(Tcp::no_delay(true), ignored);
    if (BufferSizes.Receive > 0) Socket.set_option(Tcp::socket::receive_buffer_size(BufferSizes.Receive), ignored);
    if (BufferSizes.Send > 0) Socket.set_option(Tcp::socket::send_buffer_size(BufferSizes.Send), ignored);
    return error;
}

TcpSocket::TcpSocket(const std::string& host, uint16_t port, SocketBufferSizes bufferSizes)
    : m_State(std::make_unique<State>()) {
    m_State->BufferSizes = bufferSizes;
    asio::error_code notNumeric;
    const asio::ip::address address = asio::ip::make_address(host, notNumeric);
    if (notNumeric) {
        m_State->PendingLookUp = StartLookUp(host, port);
    } else {
        m_State->Candidates.emplace_back(address, port);
    }
}

TcpSocket::~TcpSocket() = default;

bool TcpSocket::PollConnect() {
    State& state = *m_State;
    if (state.PendingLookUp.valid()) {
        if (state.PendingLookUp.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        // Taking the result leaves the future invalid, so this block is passed over from then on.
        state.Candidates = state.PendingLookUp.get();
    }
    while (!state.IsAttemptRunning && state.ConnectError) state.ConnectToNextCandidate();
    // A context that has run out of work is stopped, and would run no handler until restarted.
    state.Context.restart();
    state.Context.poll();
    // If the first of two candidates is refused during this poll, the answer is false and the next
    // call starts the second.
    return !state.IsAttemptRunning && !state.ConnectError;
}

size_t TcpSocket::Write(std::string_view bytes) {
    asio::error_code error;
    const size_t written = m_State->Socket.write_some(asio::buffer(bytes.data(), bytes.size()), error);
    if (error && error != asio::error::would_block) throw IoError("{0}", error.message());
    return written;
}

std::string_view TcpSocket::Read() {
    asio::error_code error;
    const size_t received = m_State->Socket.read_some(asio::buffer(m_State->ReadBuffer), error);
    if (error == asio::error::eof) {
        m_State->HasPeerClosed = true;
    } else if (error && error != asio::error::would_block) {
        throw IoError("{0}", error.message());
    }
    // At the end of the stream, as when nothing is waiting, the length is 0.
    return {m_State->ReadBuffer.data(), received};
}

bool TcpSocket::HasPeerClosed() const { return m_State->HasPeerClosed; }

}  // namespace tavro
