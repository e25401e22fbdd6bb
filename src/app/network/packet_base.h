#pragma once

#include <cstdint>
#include <memory>

#include "core/enum.h"
#include "platform/framework/network/message.h"
#include "platform/framework/network/packet_codec.h"

namespace tavro {

/// Which server a packet is for. It travels in 16 bits.
TAVRO_ENUM(ServiceType, Undefined = 0, Logic = 3, Cent = 5, Sync = 6, Fight = 8);

/// The names of the channels to those servers.
struct NetworkChannel {
    static constexpr const char* Logic = "Logic";
    static constexpr const char* Cent = "Cent";
    static constexpr const char* Sync = "Sync";  ///< Carries the lockstep frames of a fight.
    static constexpr const char* Fight = "Fight";
};

/// One message to or from a game server. Take it from the `ReferencePool`.
class PacketBase : public Packet {
public:
    void Clear() override { *this = PacketBase(); }
    int32_t Id() const override { return MessageId; }

    uint16_t MessageId = 0;
    int32_t Sequence = 0;
    tavro::ServiceType ServiceType = tavro::ServiceType::Undefined;  ///< Not filled in on a received packet.
    std::shared_ptr<IMessage> Message;
};

}  // namespace tavro
