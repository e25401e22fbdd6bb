/*
 * Queues server frames until they are taken by tick, and estimates from pings when the server
 * started. Frames leave only from the front, so they must be queued in tick order. Closing a ping
 * window publishes its mean and may move the simulator service's start time earlier.
 */
#include "fight/framework/frame_buffer.h"

#include <algorithm>
#include <numeric>

#include "core/checked.h"
#include "core/integer.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services/simulator_service.h"
#include "math/ltime.h"

namespace tavro {

void FrameBuffer::NoteTick(const std::shared_ptr<ServerFrame>& frame) {
    MaxServerTickInBuffer = std::max(MaxServerTickInBuffer, Require(frame, "a server frame").Tick);
}

void FrameBuffer::PushServerFrames(std::shared_ptr<ServerFrame> frame) {
    // Must precede the move, which leaves `frame` null.
    NoteTick(frame);
    m_ServerBuffer.push_back(std::move(frame));
}

void FrameBuffer::PushServerFramesAtBegin(const std::vector<std::shared_ptr<ServerFrame>>& frames) {
    for (const auto& frame : frames) NoteTick(frame);
    m_ServerBuffer.insert(m_ServerBuffer.begin(), frames.begin(), frames.end());
}

std::shared_ptr<ServerFrame> FrameBuffer::GetServerFrame(int32_t tick) {
    while (!m_ServerBuffer.empty() && m_ServerBuffer.front()->Tick < tick) m_ServerBuffer.pop_front();
    // A later tick stays queued, so the missing frames can still be put before it.
    if (m_ServerBuffer.empty() || m_ServerBuffer.front()->Tick != tick) return nullptr;

    auto frame = std::move(m_ServerBuffer.front());
    m_ServerBuffer.pop_front();
    return frame;
}

void FrameBuffer::OnPlayerPing(const PlayerPing& msg) {
    const int64_t ping = LTime::RealtimeSinceStartupMs() - msg.SendTimestamp;
    m_Pings.push_back(ping);
    if (ping >= m_MinPing) return;

    m_MinPing = ping;
    // Takes the way back as half the ping: at 10000, with a ping of 100 and 4000 since the start,
    // the guess is 5950.
    m_GuessServerStartTimestamp = LTime::RealtimeSinceStartupMs() - msg.TimeSinceServerStart - m_MinPing / 2;
}

void FrameBuffer::UpdatePingWindow(float deltaTime) {
    m_UpdatePingTimer += deltaTime;
    if (m_UpdatePingTimer < UpdatePingGap) return;
    m_UpdatePingTimer = 0;
    UpdatePingVal();
}

void FrameBuffer::UpdatePingVal() {
    const int64_t total = std::accumulate(m_Pings.begin(), m_Pings.end(), int64_t{0});
    // An empty window gives 0.
    PingVal = Low32(total / std::max(Count(m_Pings), 1));
    m_Pings.clear();

    int64_t& start = m_SimulatorService.GameStartTimestampMs;
    // While the start is unknown, the quickest ping is not recorded, so a later window can still
    // apply its guess.
    if (m_MinPing < m_HistoryMinPing && start != SimulatorService::UnknownTimestamp) {
        m_HistoryMinPing = m_MinPing;
        start = std::min(m_GuessServerStartTimestamp, start);
    }
    m_MinPing = Unmeasured;
}

}  // namespace tavro
