#pragma once

#include "app/sdk/android_sdk.h"

namespace tavro {

/// The handler of the second Android channel, whose host shows adverts and web pages itself.
class AndroidNuskSdk : public AndroidSdk {
public:
    using AndroidSdk::AndroidSdk;

    void OpenWebView(const std::string& url) override;
    /// The host's answer reaches the callbacks through the facade.
    void SdkShowAd(const std::string& adId, const AdCallbacks& callbacks) override;
    void OnSdkInitSuccess(const std::string& jsonData) override;
};

}  // namespace tavro
