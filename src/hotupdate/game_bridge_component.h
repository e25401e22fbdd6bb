#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/records_fwd.h"
#include "platform/engine/geometry.h"
#include "platform/framework/app_component.h"
#include "platform/script/script_value.h"

namespace tavro {

class IMessage;
class Node;
struct ShareInfo;

/// The one place where the program calls the hot-update script.
///
/// Each operation calls the entry class's function of the same name and parameter count. While there is no script, or
/// when it lacks the function, nothing happens and the result is null, false or the zero date. An error that the
/// script raises passes on to the caller.
class GameBridgeComponent : public AppComponent {
public:
    using Callback = std::function<void()>;

    // These three are not the script's.
    void GameStart();
    std::vector<ScriptValue> GetGameTypes() const;
    /// Resolves `SendHeartBeat` and `DeserializeMessage`, which do nothing before.
    void InitHeartBeatFunction();

    /// Leaves it to the script; an application without a script host restarts by itself.
    void RestartGame();

    // Account, payment and sharing.
    void ShowAccountLayer();
    void RequestGroupList();
    void OnSdkLoginFailure();
    void OnSdkPaySuccess();
    void OnSdkPayFailure();
    void OnSdkPayCancel();
    void OnShareSuccess(std::string_view json, int32_t time, bool isTimeLine);
    void OnLogout();
    void OnSdkCallClient(std::string_view jsonData);
    void TrackNewGuideEvent(std::string_view step);
    std::shared_ptr<ShareInfo> GetShareKeyValues(bool isTimeLine);
    void HandleOnShow();
    void HandleOnHide();
    void HandleQueryShow();

    // Servers.
    DateTime GetDateTime(int64_t timestamp);
    void SendHeartBeat();
    std::shared_ptr<IMessage> DeserializeMessage(uint16_t messageId, std::string_view body);
    void CloseSyncConnect();
    void SyncSendLoadingProgress(int32_t progress);
    void SyncGetMissFightFrames(int32_t startTick);
    void SyncSendPing(int64_t timestamp);
    void SyncUploadFightInput(const PlayerInput& input);

    // Fights.
    std::shared_ptr<FightHeroData> GetAssistHero(int32_t assistId);
    std::shared_ptr<FightHeroData> GetFightHeroData(int32_t heroId);
    std::vector<std::shared_ptr<FightHeroData>> GetPveTeamHero();
    void ExitFight();
    bool StartFightTest(std::shared_ptr<FightConstData> fightConstData, int32_t targetFightVersion,
                        FightMode fightMode);
    void StartFightReplay(std::string_view replayName, int32_t targetFightVersion, std::string_view path);

    // Screens.
    void ShowConfirmText(std::string_view text);
    void ShowFloatTip(std::string_view text);
    void ShowDialog(int32_t id, Callback callback);
    void PlayHeroShow(int32_t assistId);
    void EnterFightGuide(int32_t guideId);
    void PlayFullScreenVideo(int32_t id, Callback callback);
    void PlayBubble(int32_t id);
    void PlayFightShow(int32_t id);
    void ShowCustomStory(int32_t id, Callback callback);
    void ShowRoleLevelTalk(int32_t talkId, Vector2 position, float time, bool right);
    /// The script is not told the time.
    void ShowRoleLevelBlood(int32_t index, Node* bloodObj, float time);
    void StartMiniGame(int32_t gameType, int32_t gameId);
    void FireMiniGamePcKeyboardEvent(int32_t keyAct, std::string_view keyCode);

    // Development.
    void OpenLevelEditor();
    void AddPropNumTest(int32_t propId, int32_t propNum);
    void AddFriendTest(int32_t uin);

private:
    ScriptValue m_SendHeartBeat;
    ScriptValue m_DeserializeMessage;
};

}  // namespace tavro
