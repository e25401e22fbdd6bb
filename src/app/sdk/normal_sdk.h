/*
 * Declares a channel handler that takes only the facade, since it sends nothing to a host
 * activity. Requests are answered by the game's own windows and by the facade, so most of the
 * result callbacks have nothing to do and are empty. Login is the exception, because its answer
 * carries the account and token to store.
 */
#pragma once

#include <chrono>

#include "app/sdk/sdk_handler_base.h"

namespace tavro {

/// The handler for development and the intranet. It has no host, and answers most things at once.
class NormalSdk : public SdkHandlerBase {
public:
    using SdkHandlerBase::SdkCallFunction;

    explicit NormalSdk(SdkComponent& facade) : SdkHandlerBase(facade) {}

    void Init() override;
    std::optional<std::string> GetChannelName() const override;
    void SdkLogin() override;
    void SdkLogout() override;
    std::optional<std::string> SdkCallFunction(const std::string& jsonData) override;
    void OpenWebView(const std::string& url) override;
    void SdkPay(const SdkPayOrderInfo& payInfo) override;
    // The Android handlers hold the launch back until the host has reported; here there is no
    // report to wait for.
    bool AllowLaunch() const override { return true; }
    /// Shows a preview in place of sharing.
    void SdkShare(const ShareInfo& data) override;
    void SdkShowAd(const std::string& adId, const AdCallbacks& callbacks) override;
    void UpdateStepTime(int32_t, const std::string&, int64_t) override {}

    void OnSdkInitSuccess(const std::string&) override {}
    void OnSdkLoginSuccess(const std::string& jsonData) override;
    void OnSdkLoginFailure(const std::string&) override {}
    // `SdkPay` hands the order straight to the facade's test deposit, so the three payment results
    // need no work here.
    void OnSdkPaySuccess(const std::string&) override {}
    void OnSdkPayFailure(const std::string&) override {}
    void OnSdkPayCancel(const std::string&) override {}

    void SdkToQuestionnaire();

private:
    void SdkShareCallback(const std::string& extraData) const;

    // Set by `SdkShare` and read by `SdkShareCallback`. There is one for all shares, so a new
    // share restarts the time for a preview that is still open.
    std::chrono::system_clock::time_point m_RecordShareTime;
};

}  // namespace tavro
