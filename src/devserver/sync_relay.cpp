#include "devserver/sync_relay.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <deque>
#include <map>
#include <random>

#include "app/network/packet_header.h"
#include "core/checked.h"
#include "core/text.h"
#include "devserver/sync_room.h"

namespace tavro {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using Milliseconds = std::chrono::milliseconds;

constexpr int32_t LargestClientBody = 1024;

Milliseconds Now() { return std::chrono::floor<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch()); }

/// One direction of a connection: bytes that are held back until their time has come.
class DelayLine {
public:
    void Add(std::string bytes, Milliseconds due) { m_Waiting.emplace_back(due, std::move(bytes)); }

    /// Appends to `Arrived`. What was added later never overtakes.
    void Deliver(Milliseconds now) {
        for (; !m_Waiting.empty() && m_Waiting.front().first <= now; m_Waiting.pop_front()) {
            Arrived += m_Waiting.front().second;
        }
    }

    std::string Arrived;

private:
    std::deque<std::pair<Milliseconds, std::string>> m_Waiting;
};

struct Connection {
    tcp::socket Socket;
    DelayLine Incoming;
    DelayLine Outgoing;
};

/// The relay's sockets, polled by its thread.
class RelayLoop {
public:
    explicit RelayLoop(const RelayOptions& options) : m_Options(options) { m_Acceptor.non_blocking(true); }

    uint16_t Port() const { return m_Acceptor.local_endpoint().port(); }

    void Poll() {
        const Milliseconds before = std::exchange(m_Now, Now());
        Accept();
        m_Room.Advance(m_Now - before);
        std::erase_if(m_Connections, [this](auto& entry) {
            const SyncRoom::ClientId client = entry.first;
            Connection& connection = *entry.second;
            const bool stays =
                !IsCutOff(client) && Read(connection) && Dispatch(client, connection) && Write(connection);
            if (!stays) m_Room.Leave(client);
            return !stays;
        });
    }

private:
    Milliseconds DueTime() {
        return m_Now + Milliseconds(m_Options.DelayMs + std::uniform_int_distribution(0, m_Options.JitterMs)(m_Random));
    }

    void Accept() {
        asio::error_code error;
        tcp::socket socket = m_Acceptor.accept(error);
        if (!error) socket.non_blocking(true, error);
        if (!error) socket.set_option(tcp::no_delay(true), error);
        if (!error) m_Connections[m_NextClient++] = std::make_unique<Connection>(Connection{std::move(socket)});
    }

    bool IsCutOff(SyncRoom::ClientId client) {
        const bool isDue = m_Options.CutOffTick && m_Room.FramesSent() >= *m_Options.CutOffTick;
        if (!isDue || client != m_Room.ClientInLastSeat()) return false;
        m_Options.CutOffTick.reset();
        return true;
    }

    bool Read(Connection& connection) {
        char buffer[4096];
        asio::error_code error;
        const size_t count = connection.Socket.read_some(asio::buffer(buffer), error);
        if (count > 0) connection.Incoming.Add({buffer, count}, DueTime());
        connection.Incoming.Deliver(m_Now);
        return !error || error == asio::error::would_block;
    }

    /// Hands the room every whole packet that has arrived.
    bool Dispatch(SyncRoom::ClientId client, Connection& connection) {
        std::string& bytes = connection.Incoming.Arrived;
        while (Count(bytes) >= PacketHeader::Size) {
            PacketHeader header;
            header.ReadFrom(bytes);
            if (!header.IsValid() || header.BodyLength > LargestClientBody) return false;
            if (Count(bytes) < PacketHeader::Size + header.BodyLength) break;

            if (!m_Room.Receive(client, header.MessageId, bytes.substr(PacketHeader::Size, header.BodyLength)))
                return false;
            bytes.erase(0, PacketHeader::Size + header.BodyLength);
        }
        return true;
    }

    void Send(SyncRoom::ClientId client, RelayMessageId id, const std::string& body) {
        PacketHeader header;
        header.BodyLength = Count(body);
        header.PacketHeaderLength = PacketHeader::Size;
        header.ServiceType = ServiceType::Sync;
        header.MessageId = static_cast<uint16_t>(id);

        std::string packet;
        header.AppendTo(packet);
        m_Connections.at(client)->Outgoing.Add(packet + body, DueTime());
    }

    bool Write(Connection& connection) {
        connection.Outgoing.Deliver(m_Now);
        std::string& bytes = connection.Outgoing.Arrived;
        asio::error_code error;
        if (!bytes.empty()) bytes.erase(0, connection.Socket.write_some(asio::buffer(bytes), error));
        return !error || error == asio::error::would_block;
    }

    RelayOptions m_Options;
    asio::io_context m_Io;
    tcp::acceptor m_Acceptor{m_Io, {asio::ip::address_v4::loopback(), 0}};
    std::map<SyncRoom::ClientId, std::unique_ptr<Connection>> m_Connections;
    SyncRoom::ClientId m_NextClient = 0;
    SyncRoom m_Room{std::bind_front(&RelayLoop::Send, this)};
    std::minstd_rand m_Random;
    Milliseconds m_Now = Now();
};

}  // namespace

SyncRelay::SyncRelay(const RelayOptions& options) {
    auto loop = std::make_unique<RelayLoop>(options);
    m_Uri = Format("tcp://127.0.0.1:{0}", loop->Port());
    m_Thread = std::jthread([loop = std::move(loop)](std::stop_token stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(2ms)) loop->Poll();
    });
}

}  // namespace tavro
