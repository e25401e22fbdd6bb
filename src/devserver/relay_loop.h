#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "devserver/sync_relay.h"
#include "devserver/sync_room.h"
#include "platform/framework/network/packet_reader.h"

namespace tavro {

/// A message of the relay's, whole, as it goes on the wire.
std::string PacketOf(RelayMessageId id, const std::string& body);

/// The sockets of a `SyncRelay`, for one thread to poll. It stands a careless client: each connection's outgoing and
/// held-back incoming bytes, the number of connections, and the time that one may stay silent, take over a packet or
/// take to load are all bounded, and a place, whether in the room, a seat that someone waits on or one in the queue,
/// is kept only by a client that is heard from. A newcomer to a full room takes the place of one that makes way for it
/// (`MakesWayFor`), or is on trial until a place frees or one makes way.
class RelayLoop {
public:
    using Milliseconds = std::chrono::milliseconds;

    /// The connections that the relay serves at once, beyond newcomers on trial: a little more than two players who
    /// come and go need.
    static constexpr int32_t MostConnections = 16;
    /// The most that it holds at once: the room, and as many on trial.
    static constexpr int32_t MostOpen = 2 * MostConnections;
    /// What may wait to go out to one connection in a fight: a whole fight's missed frames
    /// (SyncRoom::MostMissedFramesBytes) with room to spare. What has come in from one and waits for its delay is held
    /// to the same.
    static constexpr size_t MostQueuedBytes = size_t{8} << 20;
    /// The same for a connection that is not in a fight, which is sent and sends only a few small messages, whatever
    /// the delay: so that sixteen that send without reading what they are answered cannot fill the memory.
    static constexpr size_t MostQueuedBytesOutsideAFight = size_t{64} << 10;
    /// A connection that says nothing for this long is closed, unless it loads or waits: a player pings once the
    /// fight runs.
    static constexpr Milliseconds IdleTimeout{30'000};
    /// One that waits, for a seat or for the other to load, and says nothing for this long loses its place, so that
    /// connections that only ask cannot fill the room for ever: a player says that it waits every
    /// `SyncRoom::PlayerSpeaksEvery`.
    static constexpr Milliseconds SilentWaiterTimeout{10'000};
    /// A packet that has begun to arrive must be whole within this, whatever trickles in meanwhile: as long as the
    /// client gives the relay's packets.
    static constexpr Milliseconds PacketTimeout = DefaultPacketTimeout;
    /// A client must load within this of taking its seat in a fight that has not begun, or free the seat: a load takes
    /// seconds, even under the sanitizers or an emulator.
    static constexpr Milliseconds LoadTimeout{120'000};
    /// While someone waits on its seat, a client that has not loaded within this of taking it, or that says nothing for
    /// this long in a fight that runs, loses it: short enough that whoever waits gets a fight before a client gives up
    /// (30 s after it starts), and long enough for a load, which takes a few seconds. A player pings every
    /// `SyncRoom::PlayerSpeaksEvery`.
    static constexpr Milliseconds WaitedForTimeout{15'000};

    /// Listens on a free loopback port; `now` is when the loop starts, by the clock that `Poll` is given.
    RelayLoop(const RelayOptions& options, Milliseconds now);
    ~RelayLoop();

    uint16_t Port() const { return m_Acceptor.local_endpoint().port(); }
    int32_t ConnectionCount() const { return static_cast<int32_t>(m_Connections.size()); }

    /// Accepts, reads, relays and writes what it can without waiting. `now` never goes back.
    void Poll(Milliseconds now);

private:
    struct Connection;

    /// Who a full room makes way for: a newcomer as it is accepted, or one on trial that has asked for a seat and said
    /// that it waits, as a player does at once.
    enum class Newcomer { Accepted, SaysItWaits };

    Milliseconds DueTime();
    /// Gives each newcomer on trial that has said that it waits a place in the room, one that is free first; once its
    /// trial is over, tells it that there is no room and closes it.
    void AdmitThoseWhoSpeak();
    void Accept();
    /// Whether the room has a place for the newcomer, once the one silent the longest of those that make way for it has
    /// been told that there is no room and closed, if need be.
    bool MakeRoomFor(Newcomer newcomer);
    /// The one decision over who makes way. One that has had its turn, has asked for nothing and has said nothing that
    /// the room has yet to hear makes way for any newcomer; one that waits, for a seat or for the other to load, and
    /// has been silent for `SyncRoom::LongSilence`, only for one that says that it waits. So only a newcomer that
    /// speaks makes way for itself, and connections that ask for a seat and say nothing more cannot keep players out,
    /// however often they come back.
    bool MakesWayFor(Newcomer newcomer, SyncRoom::ClientId client, const Connection& connection) const;
    int32_t CountInRoom() const;
    /// Reads the packets that have arrived since its last turn without handing them to the room: whether it is still a
    /// newcomer that a player could be.
    bool Audition(Connection& connection) const;
    /// Whether the connection stays open after its turn.
    bool Serve(SyncRoom::ClientId client, Connection& connection);
    bool IsCutOff(SyncRoom::ClientId client);
    bool Read(SyncRoom::ClientId client, Connection& connection);
    bool Dispatch(SyncRoom::ClientId client, Connection& connection);
    bool HasOutstayed(SyncRoom::ClientId client, const Connection& connection) const;
    size_t MostHeldBytes(SyncRoom::ClientId client) const;
    void Send(SyncRoom::ClientId client, RelayMessageId id, const std::string& body);
    bool Write(Connection& connection);
    /// Tells a connection that there is no room for it, as it is closed: the relay runs, and would otherwise look as if
    /// it had stopped.
    static void TurnAway(asio::ip::tcp::socket& socket);

    RelayOptions m_Options;
    asio::io_context m_Io;
    asio::ip::tcp::acceptor m_Acceptor{m_Io, {asio::ip::address_v4::loopback(), 0}};
    std::map<SyncRoom::ClientId, std::unique_ptr<Connection>> m_Connections;
    SyncRoom::ClientId m_NextClient = 0;
    SyncRoom m_Room{std::bind_front(&RelayLoop::Send, this)};
    std::minstd_rand m_Random;
    Milliseconds m_Now;
};

static_assert(SyncRoom::MostMissedFramesBytes <= RelayLoop::MostQueuedBytes);
static_assert(SyncRoom::MostMissedFramesBytes <= PacketReader::DefaultMaxPacketLength);
/// A whole fight's missed frames arrive within a client's packet timeout at five megabits a second.
static_assert(std::chrono::milliseconds(SyncRoom::MostMissedFramesBytes * 8 / 5'000) < DefaultPacketTimeout);

}  // namespace tavro
