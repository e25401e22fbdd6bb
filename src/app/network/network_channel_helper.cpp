#include "app/network/network_channel_helper.h"

#include <type_traits>

#include "app/game_entry.h"
#include "app/network/packet_handler.h"
#include "app/network/packet_header.h"
#include "app/network/protobuf_utility.h"
#include "app/server/server_data_component.h"
#include "core/checked.h"
#include "core/log.h"
#include "hotupdate/game_bridge_component.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/network/tcp_channel.h"

namespace tavro {
namespace {

constexpr SocketBufferSizes BufferSizes{.Receive = 262'144, .Send = 65'536};
constexpr int32_t MostMissedHeartBeats = 10;
/// Of the faults that a server may commit, those that are told; a server that commits more is told of no more.
constexpr size_t MostFaultsTold = 16;

void OnChannelEvent(const ChannelConnectedEvent& event) {
    Log::Info("Network channel '{0}' connected.", event.Channel->Name());
}

void OnChannelEvent(const ChannelClosedEvent& event) {
    Log::Info("Network channel '{0}' closed.", event.Channel->Name());
}

void OnChannelEvent(const ChannelMissedHeartBeatEvent& event) {
    Log::Info("Network channel '{0}' miss heart beat '{1}' times.", event.Channel->Name(), event.MissCount);
    if (event.MissCount >= MostMissedHeartBeats) event.Channel->Close();
}

void OnChannelEvent(const ChannelErrorEvent& event) {
    Log::Info("Network channel '{0}' error, error code is '{1}', error message is '{2}'.", event.Channel->Name(),
              event.ErrorCode, event.ErrorMessage);
    event.Channel->Close();
}

std::nullptr_t RejectHeader() {
    Log::Warning("Packet header is invalid.");
    return nullptr;
}

}  // namespace

template <class Event>
void NetworkChannelHelper::ListenTo() {
    m_Subscriptions.push_back(GameEntry::Event->Subscribe<Event>([this](const Event& event) {
        if (event.Channel.get() != m_NetworkChannel) return;
        if constexpr (std::is_same_v<Event, ChannelErrorEvent>) TellOfFault(event);
        OnChannelEvent(event);
    }));
}

/// In one line at the default level, since the player cannot play and would see nothing else; once for each fault,
/// however often the channel connects again to meet it. What the script refused comes with the script's stack, which
/// the whole message at the level of information keeps.
void NetworkChannelHelper::TellOfFault(const ChannelErrorEvent& event) {
    const std::string_view fault = std::string_view(event.ErrorMessage).substr(0, event.ErrorMessage.find('\n'));
    if (!event.IsProtocolError || m_FaultsTold.size() >= MostFaultsTold) return;
    if (!m_FaultsTold.insert(Format("{0}: {1}", event.ErrorCode, fault)).second) return;
    Log::Warning("Network channel '{0}' closed, as its server broke the protocol (told once for each fault): {1}",
                 event.Channel->Name(), fault);
}

int32_t NetworkChannelHelper::PacketHeaderLength() const { return PacketHeader::Size; }

void NetworkChannelHelper::Initialize(TcpChannel& channel) {
    m_NetworkChannel = &channel;
    channel.PacketHandler = std::bind_front(&PacketHandler::Handle, PacketHandler{.Channel = channel.Name()});
    ListenTo<ChannelConnectedEvent>();
    ListenTo<ChannelClosedEvent>();
    ListenTo<ChannelMissedHeartBeatEvent>();
    ListenTo<ChannelErrorEvent>();
    GameEntry::GameBridge->InitHeartBeatFunction();
}

void NetworkChannelHelper::Shutdown() {
    m_Subscriptions.clear();
    m_NetworkChannel = nullptr;
}

void NetworkChannelHelper::PrepareForConnecting() {
    Require(m_NetworkChannel, "the helper's channel").BufferSizes = BufferSizes;
}

bool NetworkChannelHelper::SendHeartBeat() {
    GameEntry::GameBridge->SendHeartBeat();
    return true;
}

bool NetworkChannelHelper::Serialize(Pooled<Packet>& packet, std::string& destination) {
    const auto* outgoing = dynamic_cast<const PacketBase*>(packet.get());
    if (!outgoing) {
        Log::Warning("Packet is invalid.");
        return false;
    }
    m_CachedStream.clear();
    ProtobufUtility::ToStream(Require(outgoing->Message, "the packet's message"), m_CachedStream);

    PacketHeader header;
    header.BodyLength = Count(m_CachedStream);
    header.PacketHeaderLength = PacketHeader::Size;
    header.ServiceType = outgoing->ServiceType;
    header.Uin = GameEntry::ServerData->Uin;
    header.GroupId = GameEntry::ServerData->ServerId;
    header.MessageId = outgoing->MessageId;
    header.Sequence = outgoing->Sequence;

    header.AppendTo(destination);
    destination += m_CachedStream;
    packet.reset();
    return true;
}

Pooled<IPacketHeader> NetworkChannelHelper::DeserializePacketHeader(std::string_view source) {
    auto header = ReferencePool::Acquire<PacketHeader>();
    header->ReadFrom(source);
    // Nothing now says where the next packet starts, so this ends the connection, which tells why.
    if (header->BodyLength < 0) return nullptr;
    return header;
}

Pooled<Packet> NetworkChannelHelper::DeserializePacket(Pooled<IPacketHeader> header, std::string_view source) {
    const auto* incoming = dynamic_cast<const PacketHeader*>(header.get());
    if (!incoming || !incoming->IsValid()) return RejectHeader();
    const int32_t restOfHeader = incoming->PacketHeaderLength - PacketHeader::Size;
    if (restOfHeader < 0 || restOfHeader > Count(source)) return RejectHeader();

    auto packet = ReferencePool::Acquire<PacketBase>();
    packet->MessageId = incoming->MessageId;
    packet->Sequence = incoming->Sequence;
    packet->Message = GameEntry::GameBridge->DeserializeMessage(incoming->MessageId, source.substr(restOfHeader));
    return packet;
}

}  // namespace tavro
