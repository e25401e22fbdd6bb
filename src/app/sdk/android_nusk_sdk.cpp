/*
 * Hands web pages and adverts to the host activity by method name, and ends the start-up with the
 * facts that the host reports, on the channel test server unless they ask for the intranet.
 */
#include "app/sdk/android_nusk_sdk.h"

#include <nlohmann/json.hpp>

#include "app/sdk/host_json.h"
#include "app/sdk/sdk_component.h"
#include "platform/host/host_activity.h"

namespace tavro {

void AndroidNuskSdk::OpenWebView(const std::string& url) { Activity().Call("unityOpenWebView", url); }

void AndroidNuskSdk::SdkShowAd(const std::string& adId, const AdCallbacks& /*callbacks*/) {
    Activity().Call("unityShowAd", DumpJson({{"adId", adId}}));
}

void AndroidNuskSdk::OnSdkInitSuccess(const std::string& jsonData) {
    CompleteInitWithChannelFacts(HostJson(jsonData), m_Facade.Settings.ChannelTestServerUrl);
}

}  // namespace tavro
