/*
 * Receives the host's messages by callback name and turns each into a member call. Start-up, login
 * and payment results go through the handler before the follow-up work, so they need Init to have
 * run. Share results, logout and client calls go straight to the hot-update bridge, and advert
 * results go to the callbacks that SdkShowAd stored. Messages that fail their check are dropped
 * before anything else hears of them.
 */
#include "app/game_entry.h"
#include "app/sdk/host_json.h"
#include "app/sdk/sdk_component.h"
#include "core/log.h"
#include "hotupdate/game_bridge_component.h"

// What comes back from the host: it goes to the handler first, and then on to the hot-update code.

namespace tavro {
namespace {

// The hot-update code tells a share's outcome by the time it is given.
constexpr int32_t ShareSucceededTime = 999;
// Share outcomes travel through the same bridge call, OnShareSuccess, so a failed share also
// arrives there, with -1 in place of 999.
constexpr int32_t ShareFailedTime = -1;

enum class AdCallbackType : int32_t { Show = 0, Error = 1, Step = 2 };

// `callback` only names the message for the check; the outcome itself is carried by `time`. The
// ExtraData given to SdkShare comes back here and lets the receiver match the answer to its
// request.
void ReportShare(std::string_view callback, const std::string& json, int32_t time) {
    if (!HostJson::Accept(callback, json)) return;
    GameEntry::GameBridge->OnShareSuccess(HostJson(json).Text("ExtraData"), time, false);
}

}  // namespace

void SdkComponent::OnHostMessage(const std::string& callback, const std::string& text) {
    // Built once, on the first message. Names must match exactly, letter case included, and a new
    // receiver needs an entry here or its messages end in the warning below.
    static const std::map<std::string, void (SdkComponent::*)(const std::string&)> receivers{
        {"OnSdkInitSuccess", &SdkComponent::OnSdkInitSuccess},
        {"OnSdkLoginSuccess", &SdkComponent::OnSdkLoginSuccess},
        {"OnSdkLoginFailure", &SdkComponent::OnSdkLoginFailure},
        {"OnSdkLogoutFailure", &SdkComponent::OnSdkLogoutFailure},
        {"OnSdkPaySuccess", &SdkComponent::OnSdkPaySuccess},
        {"OnSdkPayFailure", &SdkComponent::OnSdkPayFailure},
        {"OnSdkPayCancel", &SdkComponent::OnSdkPayCancel},
        {"OnSdkShareSuccess", &SdkComponent::OnSdkShareSuccess},
        {"OnSdkShareFailure", &SdkComponent::OnSdkShareFailure},
        {"OnSdkShowAdCallback", &SdkComponent::OnSdkShowAdCallback},
        {"OnSdkCallClient", &SdkComponent::OnSdkCallClient},
        {"OnRestartGame", &SdkComponent::OnRestartGame},
    };
    // Handled apart from the table because this receiver takes no text, so its type does not fit
    // the map's member pointers.
    if (callback == "OnSdkLogoutSuccess") return OnSdkLogoutSuccess();

    const auto receiver = receivers.find(callback);
    if (receiver == receivers.end()) return Log::Warning("the host's callback '{0}' is unknown", callback);
    (this->*receiver->second)(text);
}

void SdkComponent::OnSdkInitSuccess(const std::string& json) {
    if (!HostJson::Accept("OnSdkInitSuccess", json)) return;
    Handler().OnSdkInitSuccess(json);

    using TimeLog = GameEntry::TimeLog;
    // One reading of the clock serves steps 1 and 3, so both end at the same instant. Steps 2 and
    // 3 meet at ComInitTime, and together they cover the span of step 1.
    const int64_t now = TimeLog::NowTime();
    UpdateStepTime(1, "主工程启动", TimeLog::Between(TimeLog::AppStartTime, now));
    UpdateStepTime(2, "基础组件初始化", TimeLog::Between(TimeLog::AppStartTime, TimeLog::ComInitTime));
    UpdateStepTime(3, "sdk初始化", TimeLog::Between(TimeLog::ComInitTime, now));
}

void SdkComponent::OnSdkLoginSuccess(const std::string& json) {
    if (!HostJson::Accept("OnSdkLoginSuccess", json)) return;
    Handler().OnSdkLoginSuccess(json);
    // Comes after the handler has taken in the login; if the handler throws, the group list is not
    // requested.
    GameEntry::GameBridge->RequestGroupList();
}

void SdkComponent::OnSdkLoginFailure(const std::string& json) {
    if (!HostJson::Accept("OnSdkLoginFailure", json)) return;
    Handler().OnSdkLoginFailure(json);
    GameEntry::GameBridge->OnSdkLoginFailure();
}

void SdkComponent::OnSdkLogoutSuccess() { GameEntry::GameBridge->OnLogout(); }

void SdkComponent::OnSdkLogoutFailure(const std::string& message) { GameEntry::GameBridge->ShowConfirmText(message); }

// The handler gets the text as it came, and the bridge is told only that the payment succeeded,
// without the details. Failure and cancellation follow the same order.
void SdkComponent::OnSdkPaySuccess(const std::string& json) {
    Handler().OnSdkPaySuccess(json);
    GameEntry::GameBridge->OnSdkPaySuccess();
}

void SdkComponent::OnSdkPayFailure(const std::string& json) {
    Handler().OnSdkPayFailure(json);
    GameEntry::GameBridge->OnSdkPayFailure();
}

void SdkComponent::OnSdkPayCancel(const std::string& json) {
    Handler().OnSdkPayCancel(json);
    GameEntry::GameBridge->OnSdkPayCancel();
}

void SdkComponent::OnSdkShareSuccess(const std::string& json) {
    ReportShare("OnSdkShareSuccess", json, ShareSucceededTime);
}

void SdkComponent::OnSdkShareFailure(const std::string& json) {
    ReportShare("OnSdkShareFailure", json, ShareFailedTime);
}

void SdkComponent::OnSdkShowAdCallback(const std::string& json) {
    // For example, type 0 with code 0 calls Show(true), type 0 with code 1 calls Show(false), and
    // type 2 with code 5 calls Step(5). A type outside 0 to 2 matches no branch and calls nothing.
    const HostJson result(json);
    const std::optional<int32_t> type = result.Int("callbackType");
    const std::optional<int32_t> code = result.Int("callbackCode");
    if (!type || !code) return Log::Warning("OnSdkShowAdCallback is ignored: it lacks its type or its code");

    const AdCallbacks callbacks = m_AdCallbacks;  // A copy, since one of them may ask for the next advert.
    const auto kind = static_cast<AdCallbackType>(*type);
    if (kind == AdCallbackType::Show && callbacks.Show) callbacks.Show(*code == 0);
    if (kind == AdCallbackType::Error && callbacks.Error) callbacks.Error(*code);
    if (kind == AdCallbackType::Step && callbacks.Step) callbacks.Step(*code);
}

void SdkComponent::OnSdkCallClient(const std::string& json) { GameEntry::GameBridge->OnSdkCallClient(json); }

void SdkComponent::OnRestartGame(const std::string& /*text*/) { RestartGame(); }

}  // namespace tavro
