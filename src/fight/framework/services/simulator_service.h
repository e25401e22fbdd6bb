#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "fight/framework/base_service.h"
#include "fight/framework/records/enums/entity_enums.h"

namespace tavro {

class AutoFight;
class DumpHelper;
class FrameBuffer;
class HashHelper;
class WorldSystem;
struct PlayerPing;
struct ServerFrame;

/// Turns engine frames into fixed ticks, each driven by one frame of inputs.
class ISimulatorService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "ISimulatorService";

    /// Adds text to the state dump of the tick being stepped, when tracing.
    virtual void Trace(std::string_view msg, bool isNewLine, bool isNeedLogTrace) = 0;

    virtual void StartSimulate() = 0;
    /// Starts again from tick 0 in a new world.
    virtual void ReSimulate() = 0;
    virtual void StopSimulate() = 0;
    /// Owes the simulation `time` more milliseconds, all run by the next update.
    virtual void FastForward(int32_t time) = 0;

    virtual void OnServerFrame(std::shared_ptr<ServerFrame> frame) = 0;
    virtual void OnPlayerPing(const PlayerPing& ping) = 0;
    /// The mean round trip in milliseconds.
    virtual int32_t PingVal() const = 0;
    /// The percentage of the ticks received from the server that have been stepped.
    virtual float GetFramePursueRate() const = 0;
    /// Sends the pending local input to the sync server, if there is one.
    virtual void SendInputs(int32_t curTick) = 0;

    // These act on the local player's automatic controller, and raise an error when there is no local player.
    virtual void SetAutoFight(bool isAuto) = 0;
    virtual void SetAutoAssist(bool isAuto) = 0;
    virtual void SetAutoDragon(bool isAuto) = 0;
    virtual void PauseAutoFight() = 0;

    int32_t LocalPlayerId = 0;
    EntityTeam LocalTeam = EntityTeam::None;
    WorldSystem* World = nullptr;  ///< Null until the fight starts loading.
    bool IsSimulating = false;
    bool IsPause = false;  ///< Set by the caller. No tick runs, no input is taken and no time is owed meanwhile.
    bool IsReconnecting = false;
    bool IsFastForwarding = false;
    std::vector<std::shared_ptr<ServerFrame>> FrameRecord;  ///< Every frame stepped, in order.
    std::function<void()> StartSimulateCallback;
};

class SimulatorService final : public BaseService, public ISimulatorService {
public:
    static constexpr int64_t UnknownTimestamp = -1;

    SimulatorService();
    ~SimulatorService() override;

    std::string_view ClassName() const override { return "SimulatorService"; }
    void DoStart() override;
    /// Writes the state dump when tracing and destroys the world, even when the dump fails.
    void DoDestroy() override;

    /// Starts loading.
    void OnGameCreate(int32_t localPlayerId);
    /// Runs the ticks that an engine frame of `deltaTime` seconds is due.
    void DoUpdate(float deltaTime);
    /// Runs one tick. Does nothing unless simulating.
    void Step(std::shared_ptr<ServerFrame> frame);

    void Trace(std::string_view msg, bool isNewLine, bool isNeedLogTrace) override;
    void StartSimulate() override;
    void ReSimulate() override;
    void StopSimulate() override;
    void FastForward(int32_t time) override;
    void OnServerFrame(std::shared_ptr<ServerFrame> frame) override;
    /// The frames missed before a reconnect; they go ahead of those already received.
    void OnServerFrame(const std::vector<std::shared_ptr<ServerFrame>>& frames);
    void OnPlayerPing(const PlayerPing& ping) override;
    int32_t PingVal() const override;
    float GetFramePursueRate() const override;
    void SendInputs(int32_t curTick) override;
    void SetAutoFight(bool isAuto) override;
    void SetAutoAssist(bool isAuto) override;
    void SetAutoDragon(bool isAuto) override;
    void PauseAutoFight() override;

    /// The logic-clock time at which tick 0 is taken to have started.
    int64_t GameStartTimestampMs = UnknownTimestamp;
    /// Where a traced fight writes its state dump.
    std::string DumpFolder;

private:
    void CreateWorld();
    void StartWorld();
    bool BeginSimulating();
    bool IsCatchingUp() const;
    void FinishReconnect();
    void RequireStarted() const;
    void RequireFromTheServer(const ServerFrame& frame) const;
    void RequireRoomFor(int32_t frameCount) const;
    AutoFight& LocalAutoFight() const;

    /// Client and Replay mode, as opposed to following a server.
    bool RunsOnItsOwnClock() const;
    void RunOwedTicks(float deltaTime);
    std::shared_ptr<ServerFrame> MakeLocalFrame();
    std::shared_ptr<ServerFrame> TakeRecordedFrame();
    /// The frame that a recorded fight had for a tick in which nobody acted.
    std::shared_ptr<ServerFrame> MakeEmptyFrame(int32_t tick) const;
    /// Empties the last frame made by `MakeEmptyFrame` once its tick is over, if all its inputs stayed empty.
    void ReleaseUnusedInputs();
    void UpdateMulti();
    /// False when it stopped at a missing frame.
    bool RunServerTicks();
    void TraceState();

    bool m_HasFailedToStart = false;
    bool m_HasRecvInputMsg = false;
    int32_t m_OpenSteps = 0;    ///< More than one only when a view's handler steps from inside a tick.
    int64_t m_UpdateTimer = 0;  ///< Milliseconds owed to the simulation.
    int64_t m_AvgDelay = 0;     ///< Smoothed lag of the server's frames, in milliseconds.
    /// Earlier worlds stay, since the helpers and destroyed entities still point at them.
    std::vector<std::unique_ptr<WorldSystem>> m_Worlds;
    std::unique_ptr<FrameBuffer> m_CmdBuffer;
    std::unique_ptr<HashHelper> m_HashHelper;
    std::unique_ptr<DumpHelper> m_DumpHelper;
    /// In Replay mode, the replay's first frame of each tick, taken when the first tick asks.
    std::optional<std::map<int32_t, std::shared_ptr<ServerFrame>>> m_RecordedFrames;
    std::shared_ptr<ServerFrame> m_LastEmptyFrame;  ///< The last frame stepped, when the replay had none.
};

}  // namespace tavro
