/*
 * Sends web pages to the host's own URL call and adverts to the AppLovin component, and leaves the
 * other requests to the shared Android handler. The plain init callback starts on the production
 * server with local login off, while the channel-facts variant lets the host's JSON decide both.
 */
#include "app/sdk/android_arvel_sdk.h"

#include <nlohmann/json.hpp>

#include "app/game_entry.h"
#include "app/sdk/app_lovin_component.h"
#include "app/sdk/host_json.h"
#include "app/sdk/sdk_component.h"
#include "platform/host/host.h"

namespace tavro {

void AndroidArvelSdk::OpenWebView(const std::string& url) { m_Host.OpenUrl(url); }

void AndroidArvelSdk::SdkShowAd(const std::string& /*adId*/, const AdCallbacks& callbacks) {
    // The `Closed` callback is left empty, so an advert that the player closes without a reward
    // reports nothing to the caller.
    GameEntry::AppLovin->ShowRewardedAd({.Reward = callbacks.Show, .Failure = callbacks.Error});
}

bool AndroidArvelSdk::GetIsGuestUser() { return Activity().Ask("GetIsGuestUser"); }

void AndroidArvelSdk::OnSdkInitSuccess(const std::string& jsonData) {
    GameEntry::AppLovin->Initialize();
    // With both flags false, login and payment go through the channel alone.
    m_IsIntra = false;
    m_IsLocalLogin = false;
    CompleteInit(HostJson(jsonData), m_Facade.Settings.ProductionServerUrl);
}

void AndroidArvelSdk::OnSdkInitSuccessWithChannelFacts(const std::string& jsonData) {
    CompleteInitWithChannelFacts(HostJson(jsonData), m_Facade.Settings.ProductionServerUrl);
}

Json AndroidArvelSdk::DescribeOrder(const SdkPayOrderInfo& payInfo) const {
    // Extends the shared order instead of rebuilding it, so a field added to the base reaches this
    // host too.
    Json order = AndroidSdk::DescribeOrder(payInfo);
    order["serverId"] = payInfo.ServerId;
    order["serverName"] = payInfo.ServerName;
    order["uin"] = payInfo.Uin;
    order["roleName"] = payInfo.RoleName;
    order["userLevel"] = 0;
    return order;
}

}  // namespace tavro
