#include "app/network/packet_handler.h"

#include "app/game_entry.h"
#include "app/network/packet_base.h"
#include "platform/framework/event_bus.h"
#include "presentation/fight_events.h"

namespace tavro {
namespace {

bool IsUrgent(uint16_t messageId) { return messageId == 60005 || messageId == 60006; }

}  // namespace

void PacketHandler::Handle(const TcpChannel& /*sender*/, const Packet& packet) const {
    const auto& received = dynamic_cast<const PacketBase&>(packet);
    auto event = HandlePacketEventArgs::Create(Channel, received.MessageId, received.Sequence, received.Message);
    if (Channel == NetworkChannel::Sync || IsUrgent(received.MessageId)) {
        GameEntry::Event->FireNow(this, std::move(event));
    } else {
        GameEntry::Event->Fire(this, std::move(event));
    }
}

}  // namespace tavro
