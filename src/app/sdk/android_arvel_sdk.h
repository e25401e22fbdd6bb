#pragma once

#include "app/sdk/android_sdk.h"

namespace tavro {

/// The handler that this build ships with. Its host has no adverts or web pages of its own.
class AndroidArvelSdk : public AndroidSdk {
public:
    using AndroidSdk::AndroidSdk;

    void OpenWebView(const std::string& url) override;
    void SdkShowAd(const std::string& adId, const AdCallbacks& callbacks) override;
    bool GetIsGuestUser() override;
    void OnSdkInitSuccess(const std::string& jsonData) override;

    /// For a host that can ask for the intranet. The shipped one cannot.
    void OnSdkInitSuccessWithChannelFacts(const std::string& jsonData);

private:
    Json DescribeOrder(const SdkPayOrderInfo& payInfo) const override;
};

}  // namespace tavro
