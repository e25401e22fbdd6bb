/*
 * Sends the player's inputs, pings, loading progress and requests for missed frames. DoAwake
 * decides from the fight mode whether there is a network at all, and DoStart then sets up two
 * timers: one watches the world's tick and has the simulator send inputs, the other pings. Inputs
 * and pings go as packets onto the Sync channel, while the rest goes through the script's bridge.
 */
#include "presentation/services/network_service.h"

#include "app/game_entry.h"
#include "app/network/packet_base.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "hotupdate/game_bridge_component.h"
#include "math/ltime.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/tcp_channel.h"
#include "platform/ui/ui.h"
#include "presentation/services/while_alive.h"
#include "presentation/sync_messages.pb.h"

namespace tavro {

void UnityNetworkService::DoAwake(IServiceContainer& /*services*/) {
    const FightMode mode = ConstStateService->FightMode;
    m_NoNetwork = mode == FightMode::Client || mode == FightMode::Replay;
}

void UnityNetworkService::DoStart() {
    if (m_NoNetwork) return;
    if (ConstStateService->IsReconnectMode) SendGetMissTick(0);

    UiTimers& timers = Ui::Current().Timers;
    m_Timers.push_back(timers.EveryFrame(WhileAlive(*this, [this] { UpdateSendInput(); })));
    m_Timers.push_back(timers.Repeat(PingIntervalSeconds, WhileAlive(*this, [this] { SendPing(); })));
}

void UnityNetworkService::DoDestroy() {
    if (m_NoNetwork) return;
    // First, so that an error in the script cannot leave them running.
    RemoveTimers();
    GameEntry::GameBridge->CloseSyncConnect();
}

// Runs from DoDestroy and again from the destructor, by which time the Ui may be gone. The list is
// emptied before the loop, so a second run finds nothing to remove.
void UnityNetworkService::RemoveTimers() {
    Ui* ui = Ui::CurrentOrNull();
    if (!ui) return;
    for (const UiTimers::Id timer : std::exchange(m_Timers, {})) ui->Timers.Remove(timer);
}

void UnityNetworkService::SendLoadingProgress(int32_t progress) {
    if (!m_NoNetwork) GameEntry::GameBridge->SyncSendLoadingProgress(progress);
}

void UnityNetworkService::SendGetMissTick(int32_t startTick) {
    if (!m_NoNetwork) GameEntry::GameBridge->SyncGetMissFightFrames(startTick);
}

// Runs every frame but sends at most once for a tick. The stored tick starts at -1, so tick 0 is
// sent; a second frame at tick 0 finds 0 stored and sends nothing; a jump from 0 to 3 between two
// frames makes one call, for tick 3.
void UnityNetworkService::UpdateSendInput() {
    const int32_t tick = SimulatorService->World->Tick;
    if (std::exchange(m_SendWorldTick, tick) != tick) SimulatorService->SendInputs(tick);
}

void UnityNetworkService::SendInput(const PlayerInput& input) {
    if (m_NoNetwork || !SimulatorService->IsSimulating) return;

    auto upload = std::make_shared<GeneratedMessage<CSUploadFightInput>>();
    PBFightInput& sent = *upload->Value.mutable_input();
    sent.set_tick(input.Tick);
    sent.set_playerindex(input.PlayerIndex);
    sent.set_movepos(input.MovePos);
    sent.set_assistskill(input.AssistSkill);
    sent.set_dragonskill(input.DragonSkill);
    SendToSyncServer(UploadFightInputId, std::move(upload));
}

// Needs no check of m_NoNetwork, because its timer is set up only when there is a network.
void UnityNetworkService::SendPing() {
    if (!SimulatorService->IsSimulating) return;

    auto ping = std::make_shared<GeneratedMessage<CSSyncPing>>();
    ping->Value.set_sendmillisecond(LTime::RealtimeSinceStartupMs());
    SendToSyncServer(SyncPingId, std::move(ping));
}

void UnityNetworkService::SendToSyncServer(uint16_t messageId, std::shared_ptr<IMessage> message) {
    const auto channel = GameEntry::Network->GetChannel(NetworkChannel::Sync);
    if (!channel || !channel->IsConnected()) return;

    auto packet = ReferencePool::Acquire<PacketBase>();
    packet->Message = std::move(message);
    packet->MessageId = messageId;
    packet->ServiceType = ServiceType::Sync;
    packet->Sequence = 0;
    channel->Send(std::move(packet));
}

}  // namespace tavro
