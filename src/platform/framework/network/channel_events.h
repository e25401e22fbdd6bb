#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/enum.h"
#include "platform/framework/event_args.h"

namespace tavro {

class TcpChannel;

TAVRO_ENUM(ChannelError, Unknown, ConnectError, SendError, ReceiveError, SerializeError, DeserializeError);

// The five events of a channel. All are queued.

struct ChannelConnectedEvent : EventOf<ChannelConnectedEvent> {
    std::shared_ptr<TcpChannel> Channel;
};

/// A connection, or an attempt at one, has ended: by `Close`, by the peer, or after an error.
struct ChannelClosedEvent : EventOf<ChannelClosedEvent> {
    std::shared_ptr<TcpChannel> Channel;
};

struct ChannelMissedHeartBeatEvent : EventOf<ChannelMissedHeartBeatEvent> {
    std::shared_ptr<TcpChannel> Channel;
    int32_t MissCount = 0;  ///< Heartbeats in a row after which nothing arrived.
};

struct ChannelErrorEvent : EventOf<ChannelErrorEvent> {
    std::shared_ptr<TcpChannel> Channel;
    ChannelError ErrorCode = ChannelError::Unknown;
    std::string ErrorMessage;
    /// The peer broke the stream's framing, or sent what the codec refused; otherwise the network or this end failed.
    bool IsProtocolError = false;
};

/// Raised by the codec, through `TcpChannel::RaiseCustomError`.
struct ChannelCustomErrorEvent : EventOf<ChannelCustomErrorEvent> {
    std::shared_ptr<TcpChannel> Channel;
    std::any CustomErrorData;
};

}  // namespace tavro
