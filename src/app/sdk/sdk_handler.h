#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/sdk/sdk_records.h"
#include "core/json.h"

namespace tavro {

/// What the caller of an advert is told. Any may be empty.
struct AdCallbacks {
    std::function<void(bool wasWatched)> Show{};
    std::function<void(int32_t errorCode)> Error{};
    std::function<void(int32_t step)> Step{};  ///< One of `SdkReportDefine`.
};

/// The services of one way of shipping the game. `SdkComponent` routes every request and host callback to its handler.
class ISdk {
public:
    virtual ~ISdk() = default;

    virtual void Init() = 0;
    /// None until the channel has said.
    virtual std::optional<std::string> GetChannelName() const = 0;
    virtual std::string GetDefaultUserId() const = 0;
    virtual void SdkLogin() = 0;
    virtual std::string GetHttpLoginParams() const = 0;
    virtual void SdkLogout() = 0;
    /// None when the answer is not awaited.
    virtual std::optional<std::string> SdkCallFunction(const std::string& jsonData) = 0;
    virtual std::optional<std::string> SdkCallFunction(const std::string& funcName, const Json& jsonData) = 0;
    virtual void Update() = 0;
    virtual void OpenWebView(const std::string& url) = 0;
    virtual void SdkPay(const SdkPayOrderInfo& payInfo) = 0;
    virtual bool ShowAgreement() const = 0;
    /// Whether the channel is ready for the start-up to go on.
    virtual bool AllowLaunch() const = 0;
    virtual void SdkShare(const ShareInfo& data) = 0;
    virtual void SdkShowAd(const std::string& adId, const AdCallbacks& callbacks) = 0;
    virtual void UpdateStepTime(int32_t id, const std::string& name, int64_t duration) = 0;
    virtual bool GetIsGuestUser() = 0;

    virtual void OnSdkInitSuccess(const std::string& jsonData) = 0;
    virtual void OnSdkLoginSuccess(const std::string& jsonData) = 0;
    virtual void OnSdkLoginFailure(const std::string& jsonData) = 0;
    virtual void OnSdkPaySuccess(const std::string& jsonData) = 0;
    virtual void OnSdkPayFailure(const std::string& jsonData) = 0;
    virtual void OnSdkPayCancel(const std::string& jsonData) = 0;
};

}  // namespace tavro
