#pragma once

#include <string>
#include <vector>

#include "platform/engine/signal.h"

namespace tavro {

/// A mediator of rewarded adverts. Its events are raised on the main thread, never from inside a call.
class IAdvertService {
public:
    virtual ~IAdvertService() = default;

    virtual void SetDataProcessingOptions(std::vector<std::string> options) = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void Initialize(std::vector<std::string> adUnitIds) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;
    virtual void ShowMediationDebugger() = 0;

    Signal<> Initialized;

    // These carry the ad unit id, and the failures an error text after it.
    Signal<const std::string&> AdLoaded;
    Signal<const std::string&, const std::string&> AdLoadFailed;
    Signal<const std::string&, const std::string&> AdDisplayFailed;
    Signal<const std::string&> RewardReceived;
    Signal<const std::string&> AdHidden;
};

}  // namespace tavro
