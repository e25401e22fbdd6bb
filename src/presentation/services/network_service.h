#pragma once

#include <memory>

#include "fight/framework/services/presentation_services.h"
#include "platform/ui/timers.h"

namespace tavro {

class IMessage;

/// The sending half of a multiplayer fight; the hot-update script receives. In any other mode it does nothing.
/// What is sent while the "Sync" channel is not connected is lost.
class UnityNetworkService : public BaseService, public INetworkService {
public:
    static constexpr uint16_t UploadFightInputId = 19112;
    static constexpr uint16_t SyncPingId = 19106;
    /// Thrice a second: a sync server takes a client that says nothing for some seconds as gone, and the script says
    /// that it waits, before a fight runs, as often.
    static constexpr float PingIntervalSeconds = 0.3f;

    ~UnityNetworkService() override { RemoveTimers(); }

    std::string_view ClassName() const override { return "UnityNetworkService"; }
    void DoAwake(IServiceContainer& services) override;
    void DoStart() override;
    void DoDestroy() override;

    void SendInput(const PlayerInput& input) override;
    void SendLoadingProgress(int32_t progress) override;
    void SendGetMissTick(int32_t startTick) override;
    void SendHashCodes(int32_t, const std::vector<int32_t>&, int32_t, int32_t) override {}

private:
    void UpdateSendInput();
    void SendPing();
    static void SendToSyncServer(uint16_t messageId, std::shared_ptr<IMessage> message);
    void RemoveTimers();

    bool m_NoNetwork = false;
    int32_t m_SendWorldTick = -1;  ///< The world's tick when inputs were last sent.
    std::vector<UiTimers::Id> m_Timers;
};

}  // namespace tavro
