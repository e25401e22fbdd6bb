/*
 * Opens the platform SDK component to scripts, together with the records that its requests take.
 * Facts about the device and requests to the SDK are registered in two steps on the same script
 * class, SdkComponent. Requests with callbacks pass through a wrapper that turns each parameter
 * into one that may be nil. The content of a share is a variant, so a pair of functions translates
 * it between C++ and script values in both directions.
 */
#include "app/sdk/app_lovin_component.h"
#include "app/sdk/sdk_component.h"
#include "app/sdk/sdk_records.h"
#include "hotupdate/bindings/json_bindings.h"
#include "platform/ui/widget.h"

namespace tavro {
namespace {

using Sdk = SdkComponent;

/// Wraps a method so that the script may pass nil for any of its callbacks, or leave them out.
template <class... Parameters>
auto WithOptionalCallbacks(void (Sdk::*method)(Parameters...)) {
    // Every parameter of the method is wrapped, not just the callbacks. References and const are
    // stripped first, so the lambda owns each argument and can move it on: a method taking (const
    // std::string&, std::function<void()>) becomes a callable taking Sdk&, OrNil<std::string> and
    // OrNil<std::function<void()>>. The method has to return void and be non-const, or the
    // template does not match.
    return [method](Sdk& sdk, OrNil<std::remove_cvref_t<Parameters>>... arguments) {
        (sdk.*method)(std::move(arguments.Value)...);
    };
}

// Tries the variant's alternatives in turn. When Data holds neither text nor a widget, as with
// std::monostate, the script gets an empty value.
ScriptValue GetShareData(const ScriptDomain& domain, const ShareInfo& share) {
    if (const auto* text = std::get_if<std::string>(&share.Data)) return domain.Make(*text);
    if (const auto* widget = std::get_if<std::shared_ptr<Widget>>(&share.Data)) return domain.Make(*widget);
    return {};
}

// The reverse of GetShareData: nil clears the content, a string is stored as text, and whatever
// else comes is requested as a widget.
void SetShareData(ShareInfo& share, const ScriptValue& data) {
    // Nil has to be sorted out first, because the last branch takes every value that is not a
    // string for a widget.
    if (!data) {
        share.Data = std::monostate();
    } else if (data.Is<std::string>()) {
        share.Data = data.As<std::string>();
    } else {
        share.Data = data.As<std::shared_ptr<Widget>>();
    }
}

void BindRequestRecords(ScriptDomain& domain) {
    domain.BindRecords<SdkPayOrderInfo>();
    domain.BindEnums<ShareDataType>();
    // The getter of Data captures the domain by reference, since making a script value needs it,
    // so the domain must outlive this binding. SetShareData needs no domain and is passed as it
    // is.
    domain.Bind<ShareInfo>("ShareInfo")
        .Constructor<>()
        .Field("TempId", &ShareInfo::TempId)
        .Field("Title", &ShareInfo::Title)
        .Field("Desc", &ShareInfo::Desc)
        .Field("Url", &ShareInfo::Url)
        .Field("ExtraData", &ShareInfo::ExtraData)
        .Field("MsgId", &ShareInfo::MsgId)
        .Field("Type", &ShareInfo::Type)
        .Property("Data", [&domain](const ShareInfo& share) { return GetShareData(domain, share); }, &SetShareData);
}

void BindFacts(ScriptDomain& domain) {
    // LocalLoginNext is the one entry bound as a field; the properties here have a getter alone,
    // so scripts can read these facts but not overwrite them.
    domain.Bind<Sdk>("SdkComponent")
        .Field("LocalLoginNext", &Sdk::LocalLoginNext)
        .Property("LocalLogin", &Sdk::LocalLogin)
        .Property("Platform", &Sdk::Platform)
        .Property("AppSdk", &Sdk::AppSdk)
        .Property("AppQuery", &Sdk::AppQuery)
        .Property("System", &Sdk::System)
        .Property("DeviceScore", &Sdk::DeviceScore)
        .Property("DeviceModel", &Sdk::DeviceModel)
        .Property("DeviceBrand", &Sdk::DeviceBrand)
        .Property("ModelLevel", &Sdk::ModelLevel)
        .Property("BenchmarkLevel", &Sdk::BenchmarkLevel)
        .Property("WindowSize", &Sdk::WindowSize)
        .Property("CapsuleArea", &Sdk::CapsuleArea)
        .Property("Network", &Sdk::Network)
        .Property("Language", &Sdk::Language)
        .Method("GetDeviceId", &Sdk::GetDeviceId)
        .Method("IsIosPlatform", &Sdk::IsIosPlatform)
        .Method("IsAndroidPlatform", &Sdk::IsAndroidPlatform)
        .Method("IsPcPlatform", &Sdk::IsPcPlatform)
        .Method("IsLocalCdn", &Sdk::IsLocalCdn)
        .Method("IsDebugMode", &Sdk::IsDebugMode)
        .Method("SetGameQuality", &Sdk::SetGameQuality)
        .Method("SetGameFrame", &Sdk::SetGameFrame)
        .Method("SetKeyMapValue", &Sdk::SetKeyMapValue)
        .Method("GetKeyMapValue", &Sdk::GetKeyMapValue);
}

void BindRequests(ScriptDomain& domain) {
    // Binds the same C++ type under the same name as BindFacts, so both lists describe one script
    // class. Type and name must stay identical in the two places.
    domain.Bind<Sdk>("SdkComponent")
        .Method("GetDefaultUserId", &Sdk::GetDefaultUserId)
        .Method("GetChannelName", &Sdk::GetChannelName)
        .Method("GetHttpLoginParams", &Sdk::GetHttpLoginParams)
        .Method("GetIsGuestUser", &Sdk::GetIsGuestUser)
        .Method("SdkLogin", &Sdk::SdkLogin)
        .Method("SdkLogout", &Sdk::SdkLogout)
        .Method("OnSdkLoginSuccess", &Sdk::OnSdkLoginSuccess)
        .Method("SdkPay", &Sdk::SdkPay)
        .Method("SdkShare", &Sdk::SdkShare)
        .Method("SdkCallFunction", &Sdk::SdkCallFunction)
        .Method("OpenWebView", &Sdk::OpenWebView)
        .Method("UpdateStepTime", &Sdk::UpdateStepTime)
        .Method("SetTouchEndCallback", &Sdk::SetTouchEndCallback)
        .Method("ClearTouchEndCallback", &Sdk::ClearTouchEndCallback)
        .Method("TriggerGC", &Sdk::TriggerGC)
        .Method("SdkShowAd", WithOptionalCallbacks(&Sdk::SdkShowAd))
        .Method("RestartGame", WithOptionalCallbacks(&Sdk::RestartGame))
        .Method("CopyToClipboard", WithOptionalCallbacks(&Sdk::CopyToClipboard))
        .Method("CopyToClipboardAndPrivacy", WithOptionalCallbacks(&Sdk::CopyToClipboardAndPrivacy))
        .Method("OpenPrivacyContract", WithOptionalCallbacks(&Sdk::OpenPrivacyContract))
        .Method("RequestGetGameClubData", WithOptionalCallbacks(&Sdk::RequestGetGameClubData))
        .Method("SubscribeMessage", WithOptionalCallbacks(&Sdk::SubscribeMessage))
        .Method("FeedSubscribeMessage", WithOptionalCallbacks(&Sdk::FeedSubscribeMessage));

    // A separate component with a class of its own, of which scripts get just the call that shows
    // the mediation debugger.
    domain.Bind<AppLovinComponent>("AppLovinComponent")
        .Method("ShowMediationDebugger", &AppLovinComponent::ShowMediationDebugger);
}

}  // namespace

// The records and the share enum are registered first, ahead of the component whose requests work
// with them.
void BindSdk(ScriptDomain& domain) {
    BindRequestRecords(domain);
    BindFacts(domain);
    BindRequests(domain);
}

}  // namespace tavro
