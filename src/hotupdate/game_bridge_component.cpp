#include "hotupdate/game_bridge_component.h"

#include "app/game_entry.h"
#include "app/sdk/sdk_records.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/player_input.h"
#include "hotupdate/adapters/coded_streams.h"
#include "hotupdate/bindings/bindings.h"
#include "hotupdate/il_runtime_component.h"
#include "platform/engine/scene/node.h"
#include "platform/framework/framework.h"

namespace tavro {
namespace {

using HeroData = std::shared_ptr<FightHeroData>;

ScriptValue Find(std::string_view name, int parameterCount) {
    return GameEntry::ILRuntime ? GameEntry::ILRuntime->FindOperation(name, parameterCount) : ScriptValue();
}

template <class Result = void>
Result Call(std::string_view name, auto... arguments) {
    return Find(name, sizeof...(arguments)).template Call<Result>(std::move(arguments)...);
}

}  // namespace

void GameBridgeComponent::GameStart() {
    if (GameEntry::ILRuntime) GameEntry::ILRuntime->LoadGameDLL();
}

std::vector<ScriptValue> GameBridgeComponent::GetGameTypes() const {
    return GameEntry::ILRuntime ? GameEntry::ILRuntime->GetGameTypes() : std::vector<ScriptValue>();
}

void GameBridgeComponent::InitHeartBeatFunction() {
    m_SendHeartBeat = Find("SendHeartBeat", 0);
    m_DeserializeMessage = Find("DeserializeMessage", 2);
}

void GameBridgeComponent::RestartGame() {
    GameEntry::ILRuntime ? Call("RestartGame") : Framework::Current()->Restart();
}

// Account, payment and sharing.

void GameBridgeComponent::ShowAccountLayer() { Call("ShowAccountLayer"); }
void GameBridgeComponent::RequestGroupList() { Call("RequestGroupList"); }
void GameBridgeComponent::OnSdkLoginFailure() { Call("OnSdkLoginFailure"); }
void GameBridgeComponent::OnSdkPaySuccess() { Call("OnSdkPaySuccess"); }
void GameBridgeComponent::OnSdkPayFailure() { Call("OnSdkPayFailure"); }
void GameBridgeComponent::OnSdkPayCancel() { Call("OnSdkPayCancel"); }
void GameBridgeComponent::OnLogout() { Call("OnLogout"); }
void GameBridgeComponent::OnSdkCallClient(std::string_view jsonData) { Call("OnSdkCallClient", jsonData); }
void GameBridgeComponent::TrackNewGuideEvent(std::string_view step) { Call("TrackNewGuideEvent", step); }
void GameBridgeComponent::HandleOnShow() { Call("HandleOnShow"); }
void GameBridgeComponent::HandleOnHide() { Call("HandleOnHide"); }
void GameBridgeComponent::HandleQueryShow() { Call("HandleQueryShow"); }

void GameBridgeComponent::OnShareSuccess(std::string_view json, int32_t time, bool isTimeLine) {
    Call("OnShareSuccess", json, time, isTimeLine);
}

std::shared_ptr<ShareInfo> GameBridgeComponent::GetShareKeyValues(bool isTimeLine) {
    return Call<std::shared_ptr<ShareInfo>>("GetShareKeyValues", isTimeLine);
}

// Servers.

DateTime GameBridgeComponent::GetDateTime(int64_t timestamp) { return Call<DateTime>("GetDateTime", timestamp); }
void GameBridgeComponent::SendHeartBeat() { m_SendHeartBeat.Call(); }
void GameBridgeComponent::CloseSyncConnect() { Call("CloseSyncConnect"); }
void GameBridgeComponent::SyncSendLoadingProgress(int32_t progress) { Call("SyncSendLoadingProgress", progress); }
void GameBridgeComponent::SyncGetMissFightFrames(int32_t startTick) { Call("SyncGetMissFightFrames", startTick); }
void GameBridgeComponent::SyncSendPing(int64_t timestamp) { Call("SyncSendPing", timestamp); }
void GameBridgeComponent::SyncUploadFightInput(const PlayerInput& input) { Call("SyncUploadFightInput", input); }

std::shared_ptr<IMessage> GameBridgeComponent::DeserializeMessage(uint16_t messageId, std::string_view body) {
    // Lent for the call, as a message's stream always is (see IMessageAdapter::MergeFrom).
    CodedInputStream input(body);
    return m_DeserializeMessage.Call<std::shared_ptr<IMessage>>(messageId, input);
}

// Fights.

HeroData GameBridgeComponent::GetAssistHero(int32_t assistId) { return Call<HeroData>("GetAssistHero", assistId); }
HeroData GameBridgeComponent::GetFightHeroData(int32_t heroId) { return Call<HeroData>("GetFightHeroData", heroId); }
void GameBridgeComponent::ExitFight() { Call("ExitFight"); }

std::vector<HeroData> GameBridgeComponent::GetPveTeamHero() {
    return Call<std::optional<std::vector<HeroData>>>("GetPveTeamHero").value_or(std::vector<HeroData>());
}

bool GameBridgeComponent::StartFightTest(std::shared_ptr<FightConstData> fightConstData, int32_t targetFightVersion,
                                         FightMode fightMode) {
    return Call<bool>("StartFightTest", fightConstData, targetFightVersion, fightMode);
}

void GameBridgeComponent::StartFightReplay(std::string_view replayName, int32_t targetFightVersion,
                                           std::string_view path) {
    Call("StartFightReplay", replayName, targetFightVersion, path);
}

// Screens.

void GameBridgeComponent::ShowConfirmText(std::string_view text) { Call("ShowConfirmText", text); }
void GameBridgeComponent::ShowFloatTip(std::string_view text) { Call("ShowFloatTip", text); }
void GameBridgeComponent::ShowDialog(int32_t id, Callback callback) { Call("ShowDialog", id, callback); }
void GameBridgeComponent::PlayHeroShow(int32_t assistId) { Call("PlayHeroShow", assistId); }
void GameBridgeComponent::EnterFightGuide(int32_t guideId) { Call("EnterFightGuide", guideId); }
void GameBridgeComponent::PlayFullScreenVideo(int32_t id, Callback callback) {
    Call("PlayFullScreenVideo", id, callback);
}
void GameBridgeComponent::PlayBubble(int32_t id) { Call("PlayBubble", id); }
void GameBridgeComponent::PlayFightShow(int32_t id) { Call("PlayFightShow", id); }
void GameBridgeComponent::ShowCustomStory(int32_t id, Callback callback) { Call("ShowCustomStory", id, callback); }
void GameBridgeComponent::StartMiniGame(int32_t gameType, int32_t gameId) { Call("StartMiniGame", gameType, gameId); }

void GameBridgeComponent::ShowRoleLevelTalk(int32_t talkId, Vector2 position, float time, bool right) {
    Call("ShowRoleLevelTalk", talkId, position, time, right);
}

void GameBridgeComponent::ShowRoleLevelBlood(int32_t index, Node* bloodObj, float /*time*/) {
    Call("ShowRoleLevelBlood", index, bloodObj);
}

void GameBridgeComponent::FireMiniGamePcKeyboardEvent(int32_t keyAct, std::string_view keyCode) {
    Call("FireMiniGamePcKeyboardEvent", keyAct, keyCode);
}

// Development.

void GameBridgeComponent::OpenLevelEditor() { Call("OpenLevelEditor"); }
void GameBridgeComponent::AddPropNumTest(int32_t propId, int32_t propNum) { Call("AddPropNumTest", propId, propNum); }
void GameBridgeComponent::AddFriendTest(int32_t uin) { Call("AddFriendTest", uin); }

}  // namespace tavro
