#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/network/channel_events.h"
#include "platform/framework/network/packet_codec.h"
#include "platform/framework/network/packet_reader.h"
#include "platform/framework/network/tcp_socket.h"

namespace tavro {

class EventBus;

/// A named, reconnectable stream of packets with a heartbeat; made by `ChannelManager`. Any error ends the connection:
/// the error event is followed by the closed event.
class TcpChannel : public std::enable_shared_from_this<TcpChannel> {
public:
    TcpChannel(std::string name, std::shared_ptr<IPacketCodec> codec, EventBus& events);

    const std::string& Name() const { return m_Name; }
    bool IsConnected() const;

    /// Closes the present connection, if any, and starts a new one.
    void Connect(const std::string& host, uint16_t port);
    /// Drops whatever has not been sent or delivered. Does nothing when already closed.
    void Close();
    /// Packets sent while connecting go out once connected; sending on a closed channel raises the error event.
    void Send(Pooled<Packet> packet);
    void RaiseCustomError(std::any data);

    /// Receives every packet, from the per-frame update. It may send, close, or destroy the channel.
    std::function<void(TcpChannel& sender, const Packet& packet)> PacketHandler;
    float HeartBeatInterval = 30;  ///< Unscaled seconds; 0 or less switches heartbeats off.
    float ConnectTimeout = 10;     ///< Unscaled seconds.
    /// Unscaled seconds that a packet may take to arrive whole (see DefaultPacketTimeout). 0 or less waits for ever.
    float PacketTimeout = std::chrono::duration<float>(DefaultPacketTimeout).count();
    SocketBufferSizes BufferSizes;  ///< Applied by the next `Connect`.
    /// The most bytes that may follow a header, applied by the next `Connect`; a header that claims more is an error.
    int32_t MaxPacketLength = PacketReader::DefaultMaxPacketLength;

private:
    friend class ChannelManager;
    struct Connection;

    void Update(float elapsedSeconds);
    /// Closes for good and lets go of the codec and the event bus, which whoever still holds the channel may outlive.
    void Destroy();

    void ContinueConnecting(Connection& connection, float elapsedSeconds);
    void Flush(Connection& connection);
    void Receive(Connection& connection);
    void DeliverPackets(Connection& connection);
    void TimePartialPacket(Connection& connection, float elapsedSeconds, int64_t packetsReadBefore);
    void KeepAlive(Connection& connection, float elapsedSeconds);

    bool IsCurrent(const Connection& connection) const { return m_Connection.get() == &connection; }
    template <class Step>
    bool Attempt(ChannelError errorCode, Step step, bool isProtocolError = false);
    void Fail(ChannelError errorCode, std::string message, bool isProtocolError = false);
    template <class Event>
    Pooled<Event> NewEvent();

    std::string m_Name;
    std::shared_ptr<IPacketCodec> m_Codec;
    EventBus* m_Events;                        ///< Null once destroyed.
    std::shared_ptr<Connection> m_Connection;  ///< Shared, so that a callback may close it under a running step.
};

}  // namespace tavro
