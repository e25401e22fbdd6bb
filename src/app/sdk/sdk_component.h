#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/sdk/sdk_handler.h"
#include "app/sdk/sdk_settings.h"
#include "platform/engine/geometry.h"
#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"

namespace tavro {

class Host;
class Widget;

/// The client's one door to the channel that distributes it, and the facts about the device and the build.
///
/// The requests need `Init` to have run, except for `AllowLaunch`, `SdkShowAd` and `UpdateStepTime`.
/// Any callback that it takes may be empty.
class SdkComponent : public AppComponent {
public:
    using Action = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;

    SdkComponent(Host& host, SdkSettings settings);

    /// Reads the launch settings, and then calls `Init`.
    void Load();
    /// Starts this build's handler.
    void Init();
    void Init(std::unique_ptr<ISdk> handler);
    bool AllowLaunch() const { return m_SdkHandler && m_SdkHandler->AllowLaunch(); }

    // Requests to the channel.
    std::optional<std::string> GetChannelName() const;
    std::string GetDefaultUserId() const { return Handler().GetDefaultUserId(); }
    void SdkLogin() { Handler().SdkLogin(); }
    std::string GetHttpLoginParams() const { return Handler().GetHttpLoginParams(); }
    bool GetIsGuestUser() { return Handler().GetIsGuestUser(); }
    void SdkLogout() { Handler().SdkLogout(); }
    void OpenWebView(const std::string& url) { Handler().OpenWebView(url); }
    void SdkPay(const SdkPayOrderInfo& payInfo) { Handler().SdkPay(payInfo); }
    bool ShowAgreement() const { return Handler().ShowAgreement(); }
    /// Null `jsonData` is left out of the call.
    std::optional<std::string> SdkCallFunction(const std::string& funcName, const Json& jsonData);
    void SdkShare(const ShareInfo& data);
    void SdkShowAd(const std::string& adId, std::function<void(bool)> showCallback,
                   std::function<void(int32_t)> errorCallback, std::function<void(int32_t)> stepCallback);
    /// Reports a start-up step and its milliseconds.
    void UpdateStepTime(int32_t id, const std::string& stepName, int64_t stepDuration);
    void RestartGame(const Action& failure = {});
    /// Credits the order without payment; only on the intranet.
    void IntraPay(const SdkPayOrderInfo& payInfo);

    // What the host calls back, by these names.
    void OnSdkInitSuccess(const std::string& json);
    void OnSdkLoginSuccess(const std::string& json);
    void OnSdkLoginFailure(const std::string& json);
    void OnSdkLogoutSuccess();
    void OnSdkLogoutFailure(const std::string& message);
    void OnSdkPaySuccess(const std::string& json);
    void OnSdkPayFailure(const std::string& json);
    void OnSdkPayCancel(const std::string& json);
    void OnSdkShareSuccess(const std::string& json);
    void OnSdkShareFailure(const std::string& json);
    void OnSdkShowAdCallback(const std::string& json);
    void OnSdkCallClient(const std::string& json);
    void OnRestartGame(const std::string& text);

    // The device and the build.
    /// The same from one start to the next.
    std::string GetDeviceId();
    void InitGameFrame();
    void SetGameFrame(int32_t frame);
    /// From 1, the lowest, to 3.
    void SetGameQuality(int32_t quality);
    bool CheckIsLowQuality() const { return QualityLevel == 1 || QualityLevel == 2; }
    /// These two mind the letter case, and so answer false for the names that the engine gives.
    bool IsAndroidPlatform() const { return Platform == "android"; }
    bool IsIosPlatform() const { return Platform == "ios"; }
    bool IsPcPlatform() const { return false; }
    bool IsLocalCdn() const { return false; }
    bool IsIntraWeb() const;
    bool IsDebugMode() const { return LocalSdkDebug && IsIntraWeb(); }

    void SetKeyMapValue(const std::string& key, const std::string& value) { m_KeyMapValue[key] = value; }
    /// Empty when there is none.
    std::string GetKeyMapValue(const std::string& key) const;

    /// Makes `callback` the only listener to the beginning and end of the widget's touches.
    void SetTouchEndCallback(Widget& widget, Action callback);
    void ClearTouchEndCallback(Widget& widget);
    void CopyToClipboard(const std::string& text, const Action& success = {}, const Action& fail = {});
    void CopyToClipboardAndPrivacy(const std::string& text, const Action& success = {}, const Action& fail = {});

    // Services of other platforms, which are answered at once.
    void RequestGetUserInfo(const Action& success, const Action& fail = {});
    void RequestPrivacySetting(const std::string& scope, const Action& success, const Action& fail = {});
    void RequestPrivacySettingNoContent(const std::string& scope, const Action& success, const Action& fail = {});
    void GetPrivacySetting(const Action& success, const Action& fail = {});
    void OpenPrivacyContract(const Action& success, const Action& fail = {});
    void RequestGetSetting(const std::string& text, const Action& success, const Action& fail);
    void RequestOpenSetting(const Action& complete);
    void RequestGetGameClubData(const Action& complete);
    void SubscribeMessage(const std::vector<std::string>& templateIds, const TextCallback& success,
                          const TextCallback& failure);
    void FeedSubscribeMessage(const std::string& type, int32_t scene, const std::vector<std::string>& contentIds,
                              const TextCallback& success, const TextCallback& failure);
    void TriggerGC() {}

    const SdkSettings Settings;

    // From the launch settings.
    std::string GameVersion;
    std::string AppSdk;
    std::string AppCdn;
    std::string AppStore;      ///< Unless blank, it stands in for the store that the build names.
    std::string LocalChannel;  ///< Unless blank, it stands in for the handler's channel name.
    std::string LocalHotDir;
    int32_t LocalHotVer = 0;
    bool LocalLogin = false;
    Action LocalLoginNext;  ///< What the intranet's account chooser runs to go on with the login.
    bool LocalSdkDebug = false;

    // Screen pixels, as they were at the start.
    Vector2 WindowSize{0, 0};
    Rect CapsuleArea;
    Rect SafeArea;

    // Filled in by the handler.
    std::string DeviceBrand;
    std::string DeviceModel;
    std::string DeviceCpu;
    std::string DeviceMemory;  ///< Megabytes.
    std::string Platform;
    std::string System;
    std::string Language;  ///< The device's name: that is what the servers are sent as the language.
    int32_t BenchmarkLevel = 0;
    int32_t ModelLevel = 0;
    double DeviceScore = 0;
    std::string Network;

    std::string UserName;
    std::string UserAvatar;
    int32_t QualityLevel = 0;                       ///< 0 until it is set.
    OrderedMap<std::string, std::string> AppQuery;  ///< By the keys of `SdkQueryDefine`.
    std::string ClubEncryptData;
    std::string ClubEncryptIv;

private:
    void OnAwake() override;
    void OnDestroy() override { m_HostMessages.Cancel(); }
    void OnHostMessage(const std::string& callback, const std::string& text);
    ISdk& Handler() const;

    Host& m_Host;
    std::unique_ptr<ISdk> m_SdkHandler;
    std::map<std::string, std::string> m_KeyMapValue;
    AdCallbacks m_AdCallbacks;
    Subscription m_HostMessages;
};

}  // namespace tavro
