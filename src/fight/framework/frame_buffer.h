#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace tavro {

class SimulatorService;
struct PlayerPing;
struct ServerFrame;

/// The sync server's frames that have not been stepped yet, and what its pings say about when it started.
class FrameBuffer {
public:
    /// The length of a ping window in seconds.
    static constexpr float UpdatePingGap = 0.3F;

    explicit FrameBuffer(SimulatorService& simulatorService) : m_SimulatorService(simulatorService) {}

    void PushServerFrames(std::shared_ptr<ServerFrame> frame);
    void PushServerFramesAtBegin(const std::vector<std::shared_ptr<ServerFrame>>& frames);
    int32_t GetServerFrameCount() const { return static_cast<int32_t>(m_ServerBuffer.size()); }
    /// Drops the frames before `tick`, then takes the frame of `tick` if it is next. Null otherwise.
    std::shared_ptr<ServerFrame> GetServerFrame(int32_t tick);

    void OnPlayerPing(const PlayerPing& msg);
    /// Counts `deltaTime` seconds towards the end of the ping window.
    void UpdatePingWindow(float deltaTime);
    /// Closes the window: averages its pings and, if one was the quickest yet, moves the start estimate earlier.
    void UpdatePingVal();

    int32_t PingVal = 0;                 ///< The mean ping of the last window, in milliseconds.
    int32_t MaxServerTickInBuffer = -1;  ///< The highest tick ever pushed.

private:
    static constexpr int64_t Unmeasured = std::numeric_limits<int64_t>::max();

    void NoteTick(const std::shared_ptr<ServerFrame>& frame);

    SimulatorService& m_SimulatorService;
    std::deque<std::shared_ptr<ServerFrame>> m_ServerBuffer;
    std::vector<int64_t> m_Pings;
    int64_t m_GuessServerStartTimestamp = Unmeasured;
    int64_t m_HistoryMinPing = Unmeasured;
    int64_t m_MinPing = Unmeasured;
    float m_UpdatePingTimer = UpdatePingGap;
};

}  // namespace tavro
