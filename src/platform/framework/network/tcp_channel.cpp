/*
 * Drives one packet connection from a per-frame Update, without threads of its own. Until the
 * socket is established, Update only moves the connecting on; after that it receives and delivers
 * packets, times an unfinished one, sends heartbeats and flushes unsent bytes, in that order.
 * Codec calls and packet handlers may close or replace the connection at almost any step, so the
 * steps hold a shared pointer to the one they began with and ask IsCurrent before going on. Errors
 * go through Fail, which fires the error event and then closes.
 */
#include "platform/framework/network/tcp_channel.h"

#include <optional>
#include <utility>

#include "core/error.h"
#include "core/text.h"
#include "platform/engine/guarded.h"
#include "platform/framework/event_bus.h"

namespace tavro {
namespace {

/// Keeps a peer that never pauses from holding up the frame.
constexpr int MaxReadsPerFrame = 16;

}  // namespace

/// Everything that starts afresh with each `Connect`.
struct TcpChannel::Connection {
    Connection(const std::string& host, uint16_t port, const TcpChannel& channel)
        : Codec(channel.m_Codec), Socket(host, port, channel.BufferSizes), Reader(*Codec, channel.MaxPacketLength) {}

    // Declared before Reader, which keeps a reference to it. Being shared, it also keeps the codec
    // alive for a step that is still running when Destroy lets go of the channel's own pointer.
    std::shared_ptr<IPacketCodec> Codec;
    TcpSocket Socket;
    PacketReader Reader;
    // Serialized bytes that the socket has not taken yet; they also gather here while connecting.
    std::string Unsent;
    bool IsEstablished = false;
    float SecondsConnecting = 0;
    float SecondsSinceHeartBeat = 0;
    std::optional<float> SecondsInPartialPacket;  ///< Since the first byte of the packet that has arrived in part.
    // Heartbeats sent since bytes last arrived.
    int32_t UnansweredHeartBeats = 0;
};

template <class Event>
Pooled<Event> TcpChannel::NewEvent() {
    Pooled<Event> event = Event::Acquire();
    // The event shares ownership of the channel, so the channel must itself be held by a shared
    // pointer.
    event->Channel = shared_from_this();
    return event;
}

/// Runs a step of socket or codec work; when it throws, the channel fails with `errorCode`.
template <class Step>
bool TcpChannel::Attempt(ChannelError errorCode, Step step, bool isProtocolError) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        // Fail also closes the connection, so after a false result the caller must not go on with
        // it.
        Fail(errorCode, error.what(), isProtocolError);
        return false;
    }
}

TcpChannel::TcpChannel(std::string name, std::shared_ptr<IPacketCodec> codec, EventBus& events)
    : m_Name(std::move(name)), m_Codec(std::move(codec)), m_Events(&events) {}

bool TcpChannel::IsConnected() const { return m_Connection && m_Connection->IsEstablished; }

void TcpChannel::Connect(const std::string& host, uint16_t port) {
    if (!m_Events) throw InvalidOperationError("network channel '{0}' has been destroyed", m_Name);
    Close();
    // This comes before the Connection is built, since its constructor reads the buffer sizes and
    // the packet limit that the codec may set here.
    m_Codec->PrepareForConnecting();
    m_Connection = std::make_shared<Connection>(host, port, *this);
}

void TcpChannel::Close() {
    if (!m_Connection) return;
    // The connection is gone before the event is fired, so a nested Close finds nothing to do and
    // the event is not repeated.
    m_Connection.reset();
    m_Events->Fire(this, NewEvent<ChannelClosedEvent>());
}

void TcpChannel::Send(Pooled<Packet> packet) {
    if (!packet) throw ArgumentError("Packet is invalid.");
    const std::shared_ptr<Connection> connection = m_Connection;
    if (!connection) return Fail(ChannelError::SendError, "the channel is not connected");

    Attempt(ChannelError::SerializeError, [&] {
        // A refusal closes the channel, so bytes of a half-written packet are dropped with Unsent
        // and never reach the peer.
        if (!connection->Codec->Serialize(packet, connection->Unsent)) throw DataError("the packet was refused");
    });
    // While the connection is still being made the bytes just wait; a later Update flushes them.
    if (IsCurrent(*connection) && connection->IsEstablished) Flush(*connection);
}

void TcpChannel::RaiseCustomError(std::any data) {
    if (!m_Events) return;
    auto event = NewEvent<ChannelCustomErrorEvent>();
    event->CustomErrorData = std::move(data);
    m_Events->Fire(this, std::move(event));
}

void TcpChannel::Update(float elapsedSeconds) {
    const std::shared_ptr<Connection> connection = m_Connection;
    if (!connection) return;
    if (!connection->IsEstablished) return ContinueConnecting(*connection, elapsedSeconds);

    // Taken before receiving, so that TimePartialPacket can tell whether a packet ended during
    // this frame.
    const int64_t packetsReadBefore = connection->Reader.PacketsRead();
    Receive(*connection);
    if (IsCurrent(*connection)) TimePartialPacket(*connection, elapsedSeconds, packetsReadBefore);
    if (IsCurrent(*connection)) KeepAlive(*connection, elapsedSeconds);
    if (IsCurrent(*connection)) Flush(*connection);
}

void TcpChannel::Destroy() {
    // Close needs the event bus for its closed event, so it must come before the bus is let go.
    Close();
    m_Events = nullptr;
    PacketHandler = nullptr;
    std::exchange(m_Codec, nullptr)->Shutdown();
}

void TcpChannel::ContinueConnecting(Connection& connection, float elapsedSeconds) {
    if (!Attempt(ChannelError::ConnectError, [&] { connection.IsEstablished = connection.Socket.PollConnect(); }))
        return;
    // This frame ends here; receiving, heartbeats and the flush of waiting bytes begin with the
    // next Update.
    if (connection.IsEstablished) return m_Events->Fire(this, NewEvent<ChannelConnectedEvent>());

    connection.SecondsConnecting += elapsedSeconds;
    // The time spent looking up a host name counts too.
    if (connection.SecondsConnecting >= ConnectTimeout) Fail(ChannelError::ConnectError, "connection timed out");
}

void TcpChannel::Flush(Connection& connection) {
    if (connection.Unsent.empty()) return;
    // The system may take only part: of 1000 bytes with 600 taken, the last 400 stay at the front
    // for the next flush. When it takes none, nothing is erased.
    Attempt(ChannelError::SendError, [&] { connection.Unsent.erase(0, connection.Socket.Write(connection.Unsent)); });
}

void TcpChannel::Receive(Connection& connection) {
    for (int reads = 0; reads < MaxReadsPerFrame; ++reads) {
        std::string_view bytes;
        if (!Attempt(ChannelError::ReceiveError, [&] { bytes = connection.Socket.Read(); })) return;
        // Empty means either that nothing is waiting or that the stream has ended; HasPeerClosed
        // tells them apart below.
        if (bytes.empty()) break;

        // Any bytes count as an answer, not just a reply to the heartbeat.
        connection.UnansweredHeartBeats = 0;
        connection.Reader.Append(bytes);
        DeliverPackets(connection);
        if (!IsCurrent(connection)) return;
    }

    // Looked at after the loop, so that packets which arrived before the end of the stream are
    // delivered first.
    if (!connection.Socket.HasPeerClosed()) return;
    if (connection.Reader.HasPartialPacket()) {
        Fail(ChannelError::ReceiveError, "the peer closed the connection in the middle of a packet", true);
    } else {
        Close();
    }
}

void TcpChannel::DeliverPackets(Connection& connection) {
    while (IsCurrent(connection)) {
        Pooled<Packet> packet;
        Attempt(ChannelError::DeserializeError, [&] { packet = connection.Reader.Next(); }, true);
        // Null covers both a lack of bytes and a failure, after which the connection is already
        // closed.
        if (!packet) return;
        // A copy, since the handler may replace itself.
        if (const auto handler = PacketHandler) RunGuarded([&] { handler(*this, *packet); });
    }
}

/// Times a packet from its first byte: that is when the one before it ended, if that came in the same read.
void TcpChannel::TimePartialPacket(Connection& connection, float elapsedSeconds, int64_t packetsReadBefore) {
    std::optional<float>& seconds = connection.SecondsInPartialPacket;
    if (!connection.Reader.HasPartialPacket()) {
        seconds.reset();
    } else if (!seconds || connection.Reader.PacketsRead() != packetsReadBefore) {
        // The frame in which the part first shows counts as zero. With a limit of 5 and frames of
        // 0.5 seconds, the tenth frame after it fails the channel, unless a packet ends in between
        // and restarts the count.
        seconds = 0.0f;
    } else {
        *seconds += elapsedSeconds;
    }
    if (PacketTimeout > 0 && seconds && *seconds >= PacketTimeout) {
        Fail(ChannelError::ReceiveError, Format("a packet was not whole within {0} seconds", PacketTimeout), true);
    }
}

void TcpChannel::KeepAlive(Connection& connection, float elapsedSeconds) {
    if (HeartBeatInterval <= 0) return;
    connection.SecondsSinceHeartBeat += elapsedSeconds;
    if (connection.SecondsSinceHeartBeat < HeartBeatInterval) return;
    connection.SecondsSinceHeartBeat = 0;

    // The codec may have closed the channel while sending, and then the counter belongs to a
    // dropped connection.
    if (!connection.Codec->SendHeartBeat() || !IsCurrent(connection)) return;
    // The old value is what counts as missed. With an interval of 30 and a silent peer, the beat
    // at 30 seconds raises nothing, the one at 60 reports 1 and the one at 90 reports 2. The
    // connection stays open.
    const int32_t missCount = connection.UnansweredHeartBeats++;
    if (missCount == 0) return;
    auto event = NewEvent<ChannelMissedHeartBeatEvent>();
    event->MissCount = missCount;
    m_Events->Fire(this, std::move(event));
}

void TcpChannel::Fail(ChannelError errorCode, std::string message, bool isProtocolError) {
    // A step that was running when the channel was destroyed may still fail; there is no bus left
    // to tell.
    if (!m_Events) return;
    auto event = NewEvent<ChannelErrorEvent>();
    event->ErrorCode = errorCode;
    event->ErrorMessage = std::move(message);
    event->IsProtocolError = isProtocolError;
    m_Events->Fire(this, std::move(event));
    Close();
}

}  // namespace tavro
