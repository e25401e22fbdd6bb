#include "devserver/relay_loop.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "app/network/packet_header.h"
#include "core/checked.h"
#include "presentation/services/network_service.h"

namespace tavro {
namespace {

using asio::ip::tcp;
using Milliseconds = RelayLoop::Milliseconds;

// A player in a fight speaks by its pings.
static_assert(SyncRoom::PlayerSpeaksEvery == std::chrono::duration<float>(UnityNetworkService::PingIntervalSeconds));

constexpr int32_t LargestClientBody = 1024;
/// So that a flood of connections cannot hold up the rest of a turn.
constexpr int AcceptsPerPoll = 64;

/// What one connection brought on, the memory that its messages took among it, ends that one alone.
template <class Step>
bool Survives(const Step& step) {
    try {
        return step();
    } catch (const std::exception&) {
        return false;
    }
}

/// One direction of a connection: bytes that are held back until their time has come.
class DelayLine {
public:
    void Add(std::string bytes, Milliseconds due) {
        m_WaitingSize += bytes.size();
        m_Added += bytes.size();
        m_Waiting.emplace_back(due, std::move(bytes));
    }

    /// Appends to `Arrived`. What was added later never overtakes.
    void Deliver(Milliseconds now) {
        for (; !m_Waiting.empty() && m_Waiting.front().first <= now; m_Waiting.pop_front()) {
            m_WaitingSize -= m_Waiting.front().second.size();
            Arrived += m_Waiting.front().second;
        }
    }

    /// Of what waits and what has arrived.
    size_t Size() const { return m_WaitingSize + Arrived.size(); }
    bool IsWaiting() const { return !m_Waiting.empty(); }
    /// Of all the bytes ever added, those that have arrived, and all of them: places in what has gone through.
    uint64_t ArrivedEnd() const { return m_Added - m_WaitingSize; }
    uint64_t AddedEnd() const { return m_Added; }

    std::string Arrived;

private:
    std::deque<std::pair<Milliseconds, std::string>> m_Waiting;
    size_t m_WaitingSize = 0;
    uint64_t m_Added = 0;
};

}  // namespace

std::string PacketOf(RelayMessageId id, const std::string& body) {
    PacketHeader header;
    header.BodyLength = Count(body);
    header.PacketHeaderLength = PacketHeader::Size;
    header.ServiceType = ServiceType::Sync;
    header.MessageId = static_cast<uint16_t>(id);

    std::string packet;
    header.AppendTo(packet);
    return packet + body;
}

struct RelayLoop::Connection {
    tcp::socket Socket;
    Milliseconds LastHeard;
    std::optional<Milliseconds> PacketBegan;  ///< Of the packet that has arrived only in part.
    std::optional<Milliseconds> Seated;
    DelayLine Incoming;
    DelayLine Outgoing;
    std::optional<Milliseconds> OnTrialSince;  ///< When it came, if it came to a full room.
    size_t AuditionedBytes = 0;                ///< Of what has arrived on trial, what `Audition` has read.
    bool HasAsked = false;                     ///< On trial, it has asked for a seat.
    bool HasSaidItWaits = false;               ///< On trial, it has asked for a seat and then said that it waits.
    bool IsUnread = true;                      ///< Accepted this turn: what it has said is not known yet.
    uint64_t WrittenEnd = 0;                   ///< Of all that was sent to it, the end of what the socket took.
    uint64_t StillHereEnd = 0;                 ///< The end of the last answer to WAITING.
    bool HasOverflowed = false;                ///< It took too little of what it was sent, and is dropped.

    /// One that says that it waits faster than it reads is answered once for all that it said meanwhile. What waits for
    /// its delay is on its way, as if on a slow network, and does not count.
    bool IsStillHereUnsent() const { return StillHereEnd <= Outgoing.ArrivedEnd() && WrittenEnd < StillHereEnd; }
    /// Whether it has said what the room has not heard yet: under a delay, a player's JOIN is on its way for as long.
    bool HasUnheardBytes() const {
        asio::error_code error;
        return Incoming.IsWaiting() || Socket.available(error) > 0;
    }
};

RelayLoop::RelayLoop(const RelayOptions& options, Milliseconds now) : m_Options(options), m_Now(now) {
    m_Acceptor.non_blocking(true);
}

RelayLoop::~RelayLoop() = default;

void RelayLoop::Poll(Milliseconds now) {
    const Milliseconds before = std::exchange(m_Now, now);
    // Those on trial first, so that a place that has freed goes to one that has waited for it.
    AdmitThoseWhoSpeak();
    Accept();
    m_Room.Advance(m_Now - before);
    std::erase_if(m_Connections, [this](auto& entry) {
        const bool stays = Serve(entry.first, *entry.second);
        if (!stays) m_Room.Leave(entry.first);
        return !stays;
    });
}

bool RelayLoop::Serve(SyncRoom::ClientId client, Connection& connection) {
    return Survives([&] {
        return !IsCutOff(client) && Read(client, connection) && Dispatch(client, connection) &&
               !HasOutstayed(client, connection) && Write(connection) && !connection.HasOverflowed;
    });
}

Milliseconds RelayLoop::DueTime() {
    return m_Now + Milliseconds(m_Options.DelayMs + std::uniform_int_distribution(0, m_Options.JitterMs)(m_Random));
}

void RelayLoop::Accept() {
    for (int accepts = 0; accepts < AcceptsPerPoll; ++accepts) {
        asio::error_code error;
        tcp::socket socket = m_Acceptor.accept(error);
        if (error == asio::error::would_block) return;
        if (!error) socket.non_blocking(true, error);
        if (error) continue;
        const bool isFull = !MakeRoomFor(Newcomer::Accepted);
        // One that finds no room is closed at once, which frees its descriptor for the clients that count.
        if (isFull && ConnectionCount() >= MostOpen) {
            TurnAway(socket);
            continue;
        }
        socket.set_option(tcp::no_delay(true), error);
        if (error) continue;
        auto& connection = m_Connections[m_NextClient++];
        connection = std::make_unique<Connection>(std::move(socket), m_Now);
        if (isFull) connection->OnTrialSince = m_Now;
    }
}

void RelayLoop::AdmitThoseWhoSpeak() {
    std::vector<SyncRoom::ClientId> onTrial;
    for (const auto& [client, connection] : m_Connections) {
        if (connection->OnTrialSince) onTrial.push_back(client);
    }
    // Those that wait are silent for long enough to make way within the trial, unless they speak.
    const Milliseconds trial = 2 * SyncRoom::LongSilence + Milliseconds(m_Options.DelayMs + m_Options.JitterMs);
    for (const SyncRoom::ClientId client : onTrial) {
        Connection& connection = *m_Connections.at(client);
        if (connection.HasSaidItWaits && MakeRoomFor(Newcomer::SaysItWaits)) {
            // The room hears at once what it said on trial, so that it is never taken for one that has asked nothing.
            connection.OnTrialSince.reset();
            if (Survives([&] { return Dispatch(client, connection); })) continue;
            m_Room.Leave(client);
            m_Connections.erase(client);
        } else if (m_Now - *connection.OnTrialSince >= trial) {
            TurnAway(connection.Socket);
            m_Connections.erase(client);
        }
    }
}

/// Of those silent for as long, the one that came first goes.
bool RelayLoop::MakeRoomFor(Newcomer newcomer) {
    if (CountInRoom() < MostConnections) return true;
    std::optional<SyncRoom::ClientId> leaving;
    Milliseconds lastHeard = Milliseconds::max();
    for (const auto& [client, connection] : m_Connections) {
        if (connection->LastHeard < lastHeard && MakesWayFor(newcomer, client, *connection)) {
            leaving = client;
            lastHeard = connection->LastHeard;
        }
    }
    if (!leaving) return false;
    TurnAway(m_Connections.at(*leaving)->Socket);
    m_Room.Leave(*leaving);
    m_Connections.erase(*leaving);
    return true;
}

bool RelayLoop::MakesWayFor(Newcomer newcomer, SyncRoom::ClientId client, const Connection& connection) const {
    if (connection.OnTrialSince || connection.IsUnread) return false;
    const bool hasAsked = m_Room.IsSeated(client) || m_Room.IsQueued(client);
    // A player that waits, for a seat or for the other to load, says so: one silent for long is not one.
    const bool waits = m_Room.IsQueued(client) || m_Room.IsWaitingToStart(client);
    const bool waitsInSilence = waits && m_Now - connection.LastHeard >= SyncRoom::LongSilence;
    // Whatever it has said that the room has not heard yet may be a player's request for a seat, or that it waits.
    return (!hasAsked || (newcomer == Newcomer::SaysItWaits && waitsInSilence)) && !connection.HasUnheardBytes();
}

int32_t RelayLoop::CountInRoom() const {
    return static_cast<int32_t>(
        std::ranges::count_if(m_Connections, [](const auto& entry) { return !entry.second->OnTrialSince; }));
}

bool RelayLoop::IsCutOff(SyncRoom::ClientId client) {
    const bool isDue = m_Options.CutOffTick && m_Room.FramesSent() >= *m_Options.CutOffTick;
    if (!isDue || client != m_Room.ClientInLastSeat()) return false;
    m_Options.CutOffTick.reset();
    return true;
}

bool RelayLoop::Read(SyncRoom::ClientId client, Connection& connection) {
    char buffer[4096];
    asio::error_code error;
    const size_t count = connection.Socket.read_some(asio::buffer(buffer), error);
    connection.IsUnread = false;
    if (count > 0) {
        connection.LastHeard = m_Now;
        connection.Incoming.Add({buffer, count}, DueTime());
    }
    connection.Incoming.Deliver(m_Now);
    // Under a delay, what a client sends waits here before the room may refuse it.
    const bool isHeldWithinBounds = connection.Incoming.Size() <= MostHeldBytes(client);
    return (!error || error == asio::error::would_block) && isHeldWithinBounds;
}

/// Hands the room every whole packet that has arrived. What it took is cut off once, at the end: under a delay many
/// packets arrive together, and cutting each off in turn would move the rest every time.
bool RelayLoop::Dispatch(SyncRoom::ClientId client, Connection& connection) {
    if (connection.OnTrialSince) return Audition(connection);
    std::string& arrived = connection.Incoming.Arrived;
    std::string_view bytes = arrived;
    while (Count(bytes) >= PacketHeader::Size && !connection.HasOverflowed) {
        PacketHeader header;
        header.ReadFrom(bytes);
        if (!header.IsValid() || header.BodyLength > LargestClientBody) return false;
        if (Count(bytes) < PacketHeader::Size + header.BodyLength) break;

        const std::string body(bytes.substr(PacketHeader::Size, header.BodyLength));
        if (!m_Room.Receive(client, header.MessageId, body)) return false;
        bytes.remove_prefix(PacketHeader::Size + header.BodyLength);
    }
    const bool hasTakenAPacket = bytes.size() < arrived.size();
    arrived.erase(0, arrived.size() - bytes.size());
    // What is left began to arrive only now if a packet ended before it.
    if (arrived.empty()) {
        connection.PacketBegan.reset();
    } else if (hasTakenAPacket || !connection.PacketBegan) {
        connection.PacketBegan = m_Now;
    }
    if (!connection.Seated && m_Room.IsSeated(client)) connection.Seated = m_Now;
    return true;
}

/// A player asks for a seat first, and then says that it waits, whatever else it says meanwhile. What it has sent is
/// kept for the room, and each byte read once: one on trial may hold as much for the whole of its trial.
bool RelayLoop::Audition(Connection& connection) const {
    std::string_view bytes = std::string_view(connection.Incoming.Arrived).substr(connection.AuditionedBytes);
    while (!connection.HasSaidItWaits && Count(bytes) >= PacketHeader::Size) {
        PacketHeader header;
        header.ReadFrom(bytes);
        if (!header.IsValid() || header.BodyLength > LargestClientBody) return false;
        if (Count(bytes) < PacketHeader::Size + header.BodyLength) break;
        if (!connection.HasAsked && header.MessageId != JOIN) return false;
        connection.HasSaidItWaits = connection.HasAsked && header.MessageId == WAITING;
        connection.HasAsked = true;
        const size_t length = PacketHeader::Size + header.BodyLength;
        bytes.remove_prefix(length);
        connection.AuditionedBytes += length;
    }
    return true;
}

/// Whether the connection has had all the time it may: to finish a packet, to load, or to say anything at all.
bool RelayLoop::HasOutstayed(SyncRoom::ClientId client, const Connection& connection) const {
    const auto isPast = [this](std::optional<Milliseconds> since, Milliseconds timeout) {
        return since && m_Now - *since >= timeout;
    };
    if (connection.OnTrialSince) return false;
    if (isPast(connection.PacketBegan, PacketTimeout)) return true;
    if (m_Room.IsWaitedFor(client)) {
        // One that loads must have done so, and one that plays is heard from often; either since it took the seat.
        const Milliseconds seated = connection.Seated.value_or(m_Now);
        return isPast(m_Room.IsLoading(client) ? seated : std::max(seated, connection.LastHeard), WaitedForTimeout);
    }
    // A client says nothing while it loads. It may wait long for the other once it has, or for a seat, but says so.
    if (m_Room.IsLoading(client)) return isPast(connection.Seated, LoadTimeout);
    if (m_Room.IsWaitingToStart(client) || m_Room.IsQueued(client)) {
        return isPast(connection.LastHeard, SilentWaiterTimeout);
    }
    return isPast(connection.LastHeard, IdleTimeout);
}

size_t RelayLoop::MostHeldBytes(SyncRoom::ClientId client) const {
    return m_Room.IsInFight(client) ? MostQueuedBytes : MostQueuedBytesOutsideAFight;
}

void RelayLoop::Send(SyncRoom::ClientId client, RelayMessageId id, const std::string& body) {
    Connection& connection = *m_Connections.at(client);
    if (connection.HasOverflowed || (id == STILL_HERE && connection.IsStillHereUnsent())) return;
    std::string packet = PacketOf(id, body);
    if (connection.Outgoing.Size() + packet.size() > MostHeldBytes(client)) {
        connection.HasOverflowed = true;
        return;
    }
    connection.Outgoing.Add(std::move(packet), DueTime());
    if (id == STILL_HERE) connection.StillHereEnd = connection.Outgoing.AddedEnd();
}

void RelayLoop::TurnAway(tcp::socket& socket) {
    asio::error_code error;
    socket.write_some(asio::buffer(PacketOf(NO_ROOM, "")), error);
}

bool RelayLoop::Write(Connection& connection) {
    connection.Outgoing.Deliver(m_Now);
    std::string& bytes = connection.Outgoing.Arrived;
    asio::error_code error;
    if (bytes.empty()) return true;
    const size_t written = connection.Socket.write_some(asio::buffer(bytes), error);
    bytes.erase(0, written);
    connection.WrittenEnd += written;
    return !error || error == asio::error::would_block;
}

}  // namespace tavro
