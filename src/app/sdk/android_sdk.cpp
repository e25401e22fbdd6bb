/*
 * Turns the game's requests into named calls on the host activity, with JSON as their argument,
 * and handles the answers that come back later as `OnSdk...` callbacks. Start-up begins in `Init`,
 * and launching stays blocked until a derived class answers the host's init report with one of the
 * `CompleteInit` methods. Those also settle the server, the channel id and, in the channel-facts
 * variant, the two flags behind `UsesLocalLogin()`, which later change how login and payment run.
 */
#include "app/sdk/android_sdk.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/game_entry.h"
#include "app/sdk/host_json.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/startup/builtin_data_component.h"
#include "core/integer.h"
#include "core/log.h"
#include "hotupdate/game_bridge_component.h"
#include "platform/host/host.h"

namespace tavro {
namespace {

/// The whole hundredths in the price as it is written. Truncating 19.99 * 100 would lose one.
int32_t ToHundredths(double amount) {
    // Rounding alone could go above the price, so the next line steps back by one when it did.
    // 19.99 gives about 1998.9999999999998, rounds to 1999 and stays, as 1999 / 100 is not above
    // 19.99. 19.999 rounds to 2000, but 20 is above the price, so the result is 1999.
    double hundredths = std::round(std::abs(amount) * 100);
    if (hundredths / 100 > std::abs(amount)) --hundredths;
    return SaturatingCast<int32_t>(std::copysign(hundredths, amount));
}

/// A receipt may be signed, so the log gets only its size.
void LogPayResult(std::string_view callback, const std::string& jsonData) {
    Log::Info("{0}: {1} bytes", callback, jsonData.size());
}

}  // namespace

void AndroidSdk::Init() {
    UpdateSdkInfo();
    Activity().Call("unityInit", std::nullopt);
}

void AndroidSdk::SdkLogin() {
    // Holds its own copy of the activity pointer and not `this`, because on the local path it is
    // stored in the facade and runs after this method has returned.
    const auto logIn = [activity = m_Host.Activity] { activity->Call("unityLogin", std::nullopt); };
    if (!UsesLocalLogin()) return logIn();

    // The facade gets its flags and the follow-up step before the account window opens, so that
    // they are in place whatever the player does there. The channel's own login waits in
    // `LocalLoginNext`.
    m_Facade.LocalSdkDebug = true;
    m_Facade.LocalLogin = true;
    m_Facade.LocalLoginNext = logIn;
    GameEntry::GameBridge->ShowAccountLayer();
}

void AndroidSdk::SdkLogout() { Activity().Call("unityLogout", std::nullopt); }

std::optional<std::string> AndroidSdk::SdkCallFunction(const std::string& jsonData) {
    Activity().Call("unityCallFunction", jsonData);
    return std::nullopt;
}

void AndroidSdk::SdkPay(const SdkPayOrderInfo& payInfo) {
    // The success callback does not use the host's text to find the order, so the order is kept
    // here. A second payment replaces one that is still waiting.
    if (UsesLocalLogin()) m_LocalPayOrderInfo = payInfo;
    Activity().Call("unityPay", DumpJson(DescribeOrder(payInfo)));
}

void AndroidSdk::SdkShare(const ShareInfo& data) {
    // `Data` can also hold something other than text, such as a widget, which cannot be sent to
    // the host. It then goes out as null.
    const auto* text = std::get_if<std::string>(&data.Data);
    const Json share{
        {"TempId", data.TempId},       {"Title", data.Title},
        {"Desc", data.Desc},           {"Url", data.Url},
        {"ExtraData", data.ExtraData}, {"MsgId", data.MsgId},
        {"Type", ToInt(data.Type)},    {"Data", text ? Json(*text) : Json()},
    };
    Activity().Call("unityShare", DumpJson(share));
}

void AndroidSdk::UpdateStepTime(int32_t id, const std::string& name, int64_t duration) {
    Activity().Call("unityUpdateStepTime", DumpJson({{"id", id}, {"name", name}, {"duration", duration}}));
}

void AndroidSdk::OnSdkLoginSuccess(const std::string& jsonData) {
    const HostJson login(jsonData);
    // With local login the account and token are not taken from the channel's answer, so they are
    // left as they are. The `openId` is recorded in either case.
    if (!UsesLocalLogin()) {
        GameEntry::ServerData->Account = login.Text("account");
        GameEntry::ServerData->Token = login.Text("authCode");
    }
    m_Facade.SetKeyMapValue("openId", login.Text("openId"));
    SaveLocalAccount();
    GameEntry::GameBridge->TrackNewGuideEvent("sdk_login_success");
}

void AndroidSdk::OnSdkLoginFailure(const std::string& jsonData) {
    const std::string message = HostJson(jsonData).Text("msg");
    // A missing or blank "msg" opens no window, but the failure is still tracked.
    if (!Trim(message).empty()) GameEntry::GameBridge->ShowConfirmText(message);
    GameEntry::GameBridge->TrackNewGuideEvent("sdk_login_failure");
}

void AndroidSdk::OnSdkPaySuccess(const std::string& jsonData) {
    LogPayResult("OnSdkPaySuccess", jsonData);
    // The exchange empties the slot before the deposit starts, so a repeated success report cannot
    // deposit the same order twice.
    if (UsesLocalLogin() && m_LocalPayOrderInfo) m_Facade.IntraPay(*std::exchange(m_LocalPayOrderInfo, std::nullopt));
}

void AndroidSdk::OnSdkPayFailure(const std::string& jsonData) { LogPayResult("OnSdkPayFailure", jsonData); }

void AndroidSdk::OnSdkPayCancel(const std::string& jsonData) { LogPayResult("SdkPayCancel", jsonData); }

IHostActivity& AndroidSdk::Activity() const { return *m_Host.Activity; }

Json AndroidSdk::DescribeOrder(const SdkPayOrderInfo& payInfo) const {
    // The amount goes out in two scales: 6 becomes a buyQuantity of 60 and an orderAmount of 600.
    return {
        {"appOrderNo", payInfo.SerialNo},
        {"productId", payInfo.ProductId},
        {"productName", payInfo.ProductName},
        {"buyQuantity", payInfo.Amount * 10},
        {"orderAmount", ToHundredths(payInfo.Amount)},
        {"notifyUrl", GameEntry::ServerData->DepositUrl()},
        {"expandData", nullptr},
        {"cpUserId", m_Facade.GetKeyMapValue("userId")},  // The hot-update code's to set; not the login's "openId".
    };
}

void AndroidSdk::CompleteInit(const HostJson& facts, const std::string& serverUrl) {
    GameEntry::BuiltinData->ServerUrl = serverUrl;
    // A missing "channelId" stores an empty string, so from here on `GetChannelName` returns a
    // value and no longer nullopt.
    m_ChannelId = facts.Text("channelId");
    m_AllowLaunch = true;
    // Runs again after `Init`, because only now are the channel id and server known.
    UpdateSdkInfo();
}

void AndroidSdk::CompleteInitWithChannelFacts(const HostJson& facts, const std::string& publicServerUrl) {
    m_Facade.SetKeyMapValue("PackageName", facts.Text("packageName"));
    m_Facade.SetKeyMapValue("ChannelId", facts.Text("channelId"));
    m_Facade.SetKeyMapValue("ChannelName", facts.Text("channelName"));
    m_Facade.SetKeyMapValue("SubChannelId", facts.Text("subChannelId"));
    m_Facade.SetKeyMapValue("CpChannelId", facts.Text("cpChannelId"));
    // A flag that is missing or unreadable counts as false, which leads to the public server and
    // the channel's own login. `m_IsIntra` must be set before the last line, which picks the
    // server by it.
    m_IsIntra = facts.Flag("isIntra");
    m_IsLocalLogin = facts.Flag("isLocalLogin");
    CompleteInit(facts, m_IsIntra ? m_Facade.Settings.IntranetServerUrl : publicServerUrl);
}

}  // namespace tavro
