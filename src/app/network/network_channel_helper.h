#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/signal.h"
#include "platform/framework/network/packet_codec.h"

namespace tavro {

struct ChannelErrorEvent;

/// Frames and parses the packets of one channel to a game server, and closes a channel that has gone quiet.
/// The messages inside, the heartbeat among them, belong to the hot-update code.
class NetworkChannelHelper : public IPacketCodec {
public:
    int32_t PacketHeaderLength() const override;
    void Initialize(TcpChannel& channel) override;
    void Shutdown() override;
    void PrepareForConnecting() override;
    bool SendHeartBeat() override;
    bool Serialize(Pooled<Packet>& packet, std::string& destination) override;
    Pooled<IPacketHeader> DeserializePacketHeader(std::string_view source) override;
    Pooled<Packet> DeserializePacket(Pooled<IPacketHeader> header, std::string_view source) override;

private:
    template <class Event>
    void ListenTo();
    void TellOfFault(const ChannelErrorEvent& event);

    TcpChannel* m_NetworkChannel = nullptr;
    std::string m_CachedStream;  ///< The body being sent.
    std::vector<Subscription> m_Subscriptions;
    std::set<std::string> m_FaultsTold;  ///< What the server did wrong, by error code and message.
};

}  // namespace tavro
