/*
 * Creates channels under unique names, updates them in the loads phase, and destroys them by name
 * or when the run ends. The map shares ownership, so a caller can still hold a channel after it
 * has been destroyed here.
 */
#include "platform/framework/network/channel_manager.h"

#include "core/error.h"
#include "platform/engine/engine.h"
#include "platform/engine/guarded.h"
#include "platform/framework/network/tcp_channel.h"

namespace tavro {

ChannelManager::ChannelManager(Engine& engine, EventBus& events)
    : m_Events(events), m_Updates(engine.On(FramePhase::Loads, [this, &engine] { Poll(engine.Time.UnscaledDelta); })) {}

std::shared_ptr<TcpChannel> ChannelManager::CreateChannel(const std::string& name,
                                                          std::shared_ptr<IPacketCodec> codec) {
    if (!codec || codec->PacketHeaderLength() <= 0) throw ArgumentError("the codec of channel '{0}' is invalid", name);
    if (m_Channels.contains(name)) throw InvalidOperationError("network channel '{0}' already exists", name);

    auto channel = std::make_shared<TcpChannel>(name, codec, m_Events);
    // Comes before the name is registered, so that the name stays free if the codec throws.
    codec->Initialize(*channel);
    m_Channels.emplace(name, channel);
    return channel;
}

std::shared_ptr<TcpChannel> ChannelManager::GetChannel(const std::string& name) const {
    const auto channel = m_Channels.find(name);
    return channel == m_Channels.end() ? nullptr : channel->second;
}

bool ChannelManager::DestroyChannel(const std::string& name) {
    const auto removed = m_Channels.extract(name);
    if (removed.empty()) return false;
    removed.mapped()->Destroy();
    return true;
}

// DestroyChannel takes the entry out before it closes the channel, so the loop ends even when a
// close throws.
void ChannelManager::OnDestroy() {
    while (!m_Channels.empty()) RunGuarded([this] { DestroyChannel(m_Channels.begin()->first); });
}

void ChannelManager::Poll(float elapsedSeconds) {
    // The copy also keeps a channel destroyed during the walk alive, and one created during it
    // waits for the next poll.
    const auto channels = m_Channels;  // A packet handler may create and destroy channels.
    for (const auto& named : channels) RunGuarded([&] { named.second->Update(elapsedSeconds); });
}

}  // namespace tavro
