/*
 * Plays the part of a channel inside the game itself, without a host activity. Initialization
 * reports success straight away, login opens the game's account window, payments become test
 * deposits through the facade, and adverts grant their reward at once. Sharing is the one request
 * with a later answer: `SdkShare` notes the time and opens a preview, and `SdkShareCallback`
 * reports how long it stayed open.
 */
#include "app/sdk/normal_sdk.h"

#include "app/game_entry.h"
#include "app/sdk/host_json.h"
#include "app/sdk/sdk_bridge.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/startup/builtin_data_component.h"
#include "app/utility/asset_utility.h"
#include "core/integer.h"
#include "core/log.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"

namespace tavro {
namespace {

constexpr const char* DefaultSharePicture = "1001";

}  // namespace

void NormalSdk::Init() {
    UpdateSdkInfo();
    // Reported through the facade, as a host's answer would be; this class's own handler for it is
    // empty.
    m_Facade.OnSdkInitSuccess("");
}

std::optional<std::string> NormalSdk::GetChannelName() const { return GameEntry::BuiltinData->ChannelName; }

void NormalSdk::SdkLogin() { GameEntry::GameBridge->ShowAccountLayer(); }

void NormalSdk::SdkLogout() { m_Facade.OnSdkLogoutSuccess(); }

std::optional<std::string> NormalSdk::SdkCallFunction(const std::string& jsonData) {
    Log::Info("SdkCallFunction： {0}", jsonData);
    // An empty answer, where the Android handlers return nullopt.
    return "";
}

void NormalSdk::OpenWebView(const std::string& url) { Log::Info("Unimplemented OpenWebView:{0}", url); }

void NormalSdk::SdkPay(const SdkPayOrderInfo& payInfo) { m_Facade.IntraPay(payInfo); }

void NormalSdk::SdkShare(const ShareInfo& data) {
    m_RecordShareTime = Engine::Current().Backend.Now();
    const std::optional<Rect> rect = SdkBridge::TryGetShareRect(data);
    // The default picture is used only when there is neither a rectangle nor a URL. With a
    // rectangle and a blank URL the path stays blank, which makes the preview draw the rectangle.
    const std::string path = !rect && data.Url.empty() ? AssetUtility::GetSharePath(DefaultSharePicture) : data.Url;
    // The bound callback holds a bare `this`, so this handler must outlive the preview.
    SdkBridge::ShowShareRect(data, rect.value_or(Rect()), path, std::bind_front(&NormalSdk::SdkShareCallback, this));
}

void NormalSdk::SdkShowAd(const std::string& /*adId*/, const AdCallbacks& callbacks) {
    if (callbacks.Show) callbacks.Show(true);
}

void NormalSdk::OnSdkLoginSuccess(const std::string& jsonData) {
    const HostJson login(jsonData);
    GameEntry::ServerData->Account = login.Text("account");
    // The token is read from "token" here, while the Android handlers read "authCode".
    GameEntry::ServerData->Token = login.Text("token");
    SaveLocalAccount();
}

void NormalSdk::SdkToQuestionnaire() { GameEntry::FGUI->ShowFloatTip("内网没有问卷"); }

void NormalSdk::SdkShareCallback(const std::string& extraData) const {
    const auto elapsed = Engine::Current().Backend.Now() - m_RecordShareTime;
    // The time is passed as whole milliseconds, cut to 32 bits: a preview open for 2.5 seconds
    // gives 2500.
    GameEntry::GameBridge->OnShareSuccess(extraData, Low32(elapsed / std::chrono::milliseconds(1)), false);
}

}  // namespace tavro
