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
/// take to load are all bounded, a new player finds a connection free unless all are seated or waiting for a seat and
/// heard from, and a place, whether a seat that someone waits on or one in the queue, is kept only by a client that is
/// heard from.
class RelayLoop {
public:
    using Milliseconds = std::chrono::milliseconds;

    /// Every bound below on a client's silence stands on this.
    static constexpr Milliseconds PlayerSpeaksEvery = SyncRoom::PlayerSpeaksEvery;
    /// A little more than two players who come and go need. Once there are as many, the oldest that has not asked for
    /// a seat, and has nothing on its way to the room under the relay's delay, is told that there is no room and makes
    /// way for a newcomer. Else the newcomer is on trial, with as many more at most: once it has asked for
    /// a seat and said that it waits, as a player does at once, it takes the place of the one silent the longest of
    /// those that have not asked and those that wait and have been silent for `SilenceThatMakesWay`, or is told that
    /// there is no room and closed. Only a newcomer that speaks makes way for itself, so that connections that ask for
    /// a seat and say nothing more cannot keep players out, however often they come back.
    static constexpr int32_t MostConnections = 16;
    /// The most connections that it holds at once: the room's, and as many on trial.
    static constexpr int32_t MostOpen = 2 * MostConnections;
    /// Long enough that no player that waits makes way for a newcomer. A newcomer's trial lasts twice as long, and the
    /// relay's delay and jitter.
    static constexpr Milliseconds SilenceThatMakesWay = SyncRoom::LongSilence;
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
    /// connections that only ask cannot fill the room for ever: a player says that it waits every `PlayerSpeaksEvery`.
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
    /// `PlayerSpeaksEvery`.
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

    Milliseconds DueTime();
    void Accept();
    /// Tells the oldest connection, not on trial, that has not asked for a seat that there is no room, and closes it.
    /// False when there is none.
    bool CloseOldestIdle();
    /// Gives each newcomer on trial that has said that it waits the place of a connection that makes way for it, or,
    /// once its trial is over, tells it that there is no room and closes it.
    void AdmitThoseWhoSpeak();
    /// Of those not on trial that have not asked for a seat, and those that wait and have been silent for
    /// `SilenceThatMakesWay`, the one silent the longest.
    std::optional<SyncRoom::ClientId> SilentestSpare() const;
    int32_t CountOnTrial() const;
    /// Reads its packets without handing them to the room: whether it is still a newcomer that a player could be.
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
    /// Tells a newcomer that there is no room for it, as it is closed: the relay runs, and would otherwise look as if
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
