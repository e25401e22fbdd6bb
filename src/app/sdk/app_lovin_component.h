#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/sdk/sdk_settings.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"

namespace tavro {

class Host;
class IAdvertService;

/// Keeps one rewarded advert loaded, and shows it on request. Any callback that it takes may be empty.
class AppLovinComponent : public AppComponent {
public:
    static constexpr int32_t RewardedAdErrorNotReady = 1001;
    static constexpr int32_t RewardedAdErrorAlreadyShowing = 1002;
    static constexpr int32_t RewardedAdErrorDisplayFailed = 1003;
    static constexpr int32_t MaxRetryDelaySeconds = 64;

    struct ShowCallbacks {
        std::function<void(bool)> Reward{};  ///< Only ever told true: without a reward there is just `Closed`.
        std::function<void()> Closed{};
        std::function<void(int32_t errorCode)> Failure{};
    };

    AppLovinComponent(Host& host, Scheduler& scheduler, AdvertSettings settings);

    /// Starts the advert service, giving consent on the player's behalf. It may be called again at any time.
    void Initialize(std::function<void()> successCallback = {},
                    std::function<void(const std::string& error)> failureCallback = {});
    bool IsInitialized() const { return m_IsInitialized; }
    void SetPrivacySettings(bool hasUserConsent, bool doNotSell);

    const std::string& RewardedAdUnitId() const { return m_Settings.RewardedAdUnitId; }
    /// One unit serves every platform.
    void SetIosRewardedAdUnitId(const std::string& /*adUnitId*/) {}

    /// A load that fails is tried again, after a delay that doubles each time.
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    /// False, after the failure callback, when it cannot be shown now.
    bool ShowRewardedAd(ShowCallbacks callbacks, const std::string& placement = {}, const std::string& customData = {});
    void ShowMediationDebugger();

private:
    struct Waiter {
        std::function<void()> Success;
        std::function<void(const std::string&)> Failure;
    };

    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    IAdvertService& Service() const;
    template <class... Details>
    void Listen(Signal<const std::string&, Details...>& event, void (AppLovinComponent::*handler)(Details...));

    void OnSdkInitialized();
    void CompleteInitialize();
    void FailInitialize(const std::string& error);
    void OnAdLoaded();
    void OnAdLoadFailed(const std::string& error);
    void OnRewardReceived();
    void OnAdHidden();
    void OnAdDisplayFailed(const std::string& error);
    ShowCallbacks EndShowing();

    Host& m_Host;
    Scheduler& m_Scheduler;
    const AdvertSettings m_Settings;
    bool m_IsInitialized = false;
    bool m_IsInitializing = false;
    bool m_IsLoadingRewardedAd = false;
    bool m_IsShowingRewardedAd = false;
    int32_t m_RetryAttempt = 0;  ///< Loads that have failed in a row.
    Scheduler::TaskId m_DelayedLoad = 0;
    std::vector<Waiter> m_InitializeWaiters;
    ShowCallbacks m_ShowCallbacks;
    std::vector<Subscription> m_Subscriptions;
};

}  // namespace tavro
