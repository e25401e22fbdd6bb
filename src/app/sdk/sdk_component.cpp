/*
 * Starts the channel's handler and passes the game's requests on to it. OnAwake records the build
 * and screen facts and begins listening to the host; Init then installs the handler and starts it.
 * SdkCallFunction and SdkShare go through Handler(), which throws until a handler is installed,
 * while adverts and step times are simply not forwarded before that. The advert callbacks stay in
 * m_AdCallbacks for the host's later answers.
 */
#include "app/sdk/sdk_component.h"

#include <nlohmann/json.hpp>

#include "app/game_entry.h"
#include "app/sdk/android_arvel_sdk.h"
#include "app/sdk/sdk_bridge.h"
#include "app/server/web_request_handler.h"
#include "app/startup/builtin_data_component.h"
#include "core/log.h"
#include "hotupdate/game_bridge_component.h"
#include "platform/engine/engine.h"
#include "platform/host/host.h"

// The facade's life, and the requests that go out to the channel.

namespace tavro {

SdkComponent::SdkComponent(Host& host, SdkSettings settings) : Settings(std::move(settings)), m_Host(host) {}

void SdkComponent::OnAwake() {
    const Engine& engine = Engine::Current();
    GameVersion = engine.Settings.ApplicationVersion;
    WindowSize = engine.Screen.Size();
    SafeArea = {0, 0, WindowSize.x, WindowSize.y};
    SetKeyMapValue("FeedGameChannel", SdkQueryFeedDefine::None);
    // Bound to the bare `this`, so the subscription is kept for OnDestroy to cancel; a message
    // after the component's end would reach a dead object.
    m_HostMessages = m_Host.Activity->MessageReceived.Connect(std::bind_front(&SdkComponent::OnHostMessage, this));
}

void SdkComponent::Load() { SdkBridge::InitLocalConfig(); }

void SdkComponent::Init() { Init(std::make_unique<AndroidArvelSdk>(*this, m_Host)); }

void SdkComponent::Init(std::unique_ptr<ISdk> handler) {
    // Taken before the handler starts: if its Init calls back at once, OnSdkInitSuccess already
    // reads this time as the border between steps 2 and 3.
    GameEntry::TimeLog::UpdateComInitTime();
    m_SdkHandler = std::move(handler);  // First, since its Init may call back at once.
    Handler().Init();
}

ISdk& SdkComponent::Handler() const {
    if (!m_SdkHandler) throw InvalidOperationError("the channel SDK has not been started");
    return *m_SdkHandler;
}

// A LocalChannel of mere spaces falls through to the handler. Any other is returned untrimmed, and
// then no handler is needed.
std::optional<std::string> SdkComponent::GetChannelName() const {
    return Trim(LocalChannel).empty() ? Handler().GetChannelName() : LocalChannel;
}

std::optional<std::string> SdkComponent::SdkCallFunction(const std::string& funcName, const Json& jsonData) {
    Json call{{"name", funcName}};
    if (!jsonData.is_null()) call["data"] = jsonData;
    return Handler().SdkCallFunction(DumpJson(call));
}

void SdkComponent::SdkShare(const ShareInfo& data) {
    Log::Info("SdkShare {0}: {1}", data.Title, data.ExtraData);
    Handler().SdkShare(data);
}

void SdkComponent::SdkShowAd(const std::string& adId, std::function<void(bool)> showCallback,
                             std::function<void(int32_t)> errorCallback, std::function<void(int32_t)> stepCallback) {
    const AdCallbacks callbacks{std::move(showCallback), std::move(errorCallback), std::move(stepCallback)};
    // Kept before the handler is asked, so an answer that comes during the call finds the new
    // callbacks. A second advert replaces those of the first.
    m_AdCallbacks = callbacks;
    if (m_SdkHandler) m_SdkHandler->SdkShowAd(adId, callbacks);
}

void SdkComponent::UpdateStepTime(int32_t id, const std::string& stepName, int64_t stepDuration) {
    if (m_SdkHandler) m_SdkHandler->UpdateStepTime(id, stepName, stepDuration);
}

void SdkComponent::RestartGame(const Action& /*failure*/) { GameEntry::GameBridge->RestartGame(); }

bool SdkComponent::IsIntraWeb() const {
    const std::string& host = Settings.IntranetHost;
    // Finding an empty text succeeds at position 0 of any string, so without the first test a
    // build with no intranet host would count as intranet.
    return !host.empty() && GameEntry::BuiltinData->ServerUrl.find(host) != std::string::npos;
}

void SdkComponent::IntraPay(const SdkPayOrderInfo& payInfo) {
    if (!IsIntraWeb()) return;
    const std::string address = GameEntry::BuiltinData->ServerUrl + "/local/deposit";
    const WebForm form{{
        {"deposit_id", ToText(payInfo.DepositId)},
        {"server_id", ToText(payInfo.ServerId)},
        {"uin", ToText(payInfo.Uin)},
        {"serial_no", payInfo.SerialNo},
        {"currency_code", "USD"},
        {"currency_amount", ToText(payInfo.Amount)},
    }};
    GameEntry::WebRequest->AddWebRequest(address, form);
    Log::Info("发起测试充值请求 Request: {0}", address);
}

// A key stored with an empty text looks the same as a missing one.
std::string SdkComponent::GetKeyMapValue(const std::string& key) const {
    const auto entry = m_KeyMapValue.find(key);
    return entry != m_KeyMapValue.end() ? entry->second : std::string();
}

}  // namespace tavro
