#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"

namespace tavro {

class Engine;
class EventBus;
class IPacketCodec;
class TcpChannel;

/// The run's network channels by name. It polls them each frame, ahead of the queued events.
class ChannelManager : public AppComponent {
public:
    ChannelManager(Engine& engine, EventBus& events);

    /// Raises an InvalidOperationError when the name is taken.
    std::shared_ptr<TcpChannel> CreateChannel(const std::string& name, std::shared_ptr<IPacketCodec> codec);
    /// Null when there is none.
    std::shared_ptr<TcpChannel> GetChannel(const std::string& name) const;
    /// Closes the channel and shuts its codec down. False when there is none.
    bool DestroyChannel(const std::string& name);

private:
    void OnDestroy() override;
    void Poll(float elapsedSeconds);

    EventBus& m_Events;
    std::map<std::string, std::shared_ptr<TcpChannel>> m_Channels;
    Subscription m_Updates;
};

}  // namespace tavro
