/*
 * Runs a rewarded advert through a cycle of load, show and load again, driven by the advert
 * service's signals. `Initialize` queues its callers until the service is ready, and completing it
 * starts the first load. A failed load schedules a retry, and the end of a show, whether the
 * advert was hidden or failed to display, starts the next load. The loading and showing flags keep
 * requests from overlapping, so each handler must clear its flag before it asks for more work.
 */
#include "app/sdk/app_lovin_component.h"

#include <algorithm>

#include "core/log.h"
#include "platform/engine/guarded.h"
#include "platform/host/host.h"

namespace tavro {
namespace {

/// 2, 4, 8, ... seconds, up to the limit.
int32_t RetryDelaySeconds(int32_t attempt) {
    constexpr int32_t largestSafeShift = 30;
    // Attempt 1 gives 2 seconds, 3 gives 8 and 6 gives 64; 7 would give 128 and is held at 64. The
    // shift is limited first, because the attempt count has no bound and a large shift would
    // overflow the integer.
    return std::min(1 << std::min(attempt, largestSafeShift), AppLovinComponent::MaxRetryDelaySeconds);
}

}  // namespace

AppLovinComponent::AppLovinComponent(Host& host, Scheduler& scheduler, AdvertSettings settings)
    : m_Host(host), m_Scheduler(scheduler), m_Settings(std::move(settings)) {}

/// Passes on those events that concern our ad unit.
template <class... Details>
void AppLovinComponent::Listen(Signal<const std::string&, Details...>& event,
                               void (AppLovinComponent::*handler)(Details...)) {
    // The handler holds a bare `this`, so the subscription is kept in `m_Subscriptions`, which
    // `OnDestroy` clears.
    m_Subscriptions.push_back(event.Connect([this, handler](const std::string& adUnitId, Details... details) {
        if (adUnitId == RewardedAdUnitId()) (this->*handler)(details...);
    }));
}

void AppLovinComponent::OnAwake() {
    // Connected directly, since this signal is not filtered by an ad unit. All listeners are
    // attached before `OnStart` can start the service, so none of its events is missed.
    m_Subscriptions.push_back(Service().Initialized.Connect([this] { OnSdkInitialized(); }));
    Listen(Service().AdLoaded, &AppLovinComponent::OnAdLoaded);
    Listen(Service().AdLoadFailed, &AppLovinComponent::OnAdLoadFailed);
    Listen(Service().AdDisplayFailed, &AppLovinComponent::OnAdDisplayFailed);
    Listen(Service().RewardReceived, &AppLovinComponent::OnRewardReceived);
    Listen(Service().AdHidden, &AppLovinComponent::OnAdHidden);
}

void AppLovinComponent::OnStart() {
    if (m_Settings.AutoInitialize) Initialize();
}

void AppLovinComponent::OnDestroy() {
    // The delayed load also holds `this`, so it must not fire once the component is gone.
    m_Scheduler.Cancel(m_DelayedLoad);
    m_Subscriptions.clear();
}

IAdvertService& AppLovinComponent::Service() const { return *m_Host.Adverts; }

void AppLovinComponent::Initialize(std::function<void()> successCallback,
                                   std::function<void(const std::string&)> failureCallback) {
    if (m_IsInitialized) {
        if (successCallback) successCallback();
        return;
    }
    // Queued before the checks below, so that a failure reaches this caller too. A call made while
    // initialization is running only joins the queue and shares its outcome.
    m_InitializeWaiters.push_back({std::move(successCallback), std::move(failureCallback)});
    if (m_IsInitializing) return;
    // This leaves `m_IsInitializing` false, so a later call goes through the checks again instead
    // of waiting for an event that will not come.
    if (Trim(RewardedAdUnitId()).empty()) return FailInitialize("MAX 激励广告单元 ID 未配置。");

    Service().SetDataProcessingOptions({});
    // Must come before `m_IsInitializing` is set, or `SetPrivacySettings` would log its warning
    // about being called too late.
    SetPrivacySettings(true, false);
    m_IsInitializing = true;
    // If the service is already running, this completes at once instead of waiting for its signal.
    if (Service().IsInitialized()) return CompleteInitialize();
    Log::Info("MAX SDK 初始化开始。");
    Service().Initialize({RewardedAdUnitId()});
}

void AppLovinComponent::SetPrivacySettings(bool hasUserConsent, bool doNotSell) {
    if (m_IsInitializing || m_IsInitialized) Log::Warning("建议在 MAX SDK 初始化前设置隐私授权状态。");
    Service().SetHasUserConsent(hasUserConsent);
    Service().SetDoNotSell(doNotSell);
}

void AppLovinComponent::OnSdkInitialized() {
    Log::Info("MAX SDK 初始化结束。");
    // Ignores a signal that this component did not ask for, and a repeated one, so the waiters and
    // the first load run once.
    if (m_IsInitializing && !m_IsInitialized) CompleteInitialize();
}

void AppLovinComponent::CompleteInitialize() {
    m_IsInitialized = true;
    m_IsInitializing = false;
    m_RetryAttempt = 0;
    Log::Info("AppLovin MAX SDK 初始化完成。");
    // The flags are set and the list is taken out before any callback runs. A callback that calls
    // `Initialize` again is answered at once, and does not change the list being walked.
    for (const Waiter& waiter : std::exchange(m_InitializeWaiters, {})) {
        if (waiter.Success) waiter.Success();
    }
    LoadRewardedAd();
}

void AppLovinComponent::FailInitialize(const std::string& error) {
    Log::Error(error);
    for (const Waiter& waiter : std::exchange(m_InitializeWaiters, {})) {
        if (waiter.Failure) waiter.Failure(error);
    }
}

void AppLovinComponent::LoadRewardedAd() {
    // A direct request replaces a waiting retry, so the two cannot both start a load. The next
    // line then makes the call harmless when nothing needs loading.
    m_Scheduler.Cancel(m_DelayedLoad);
    if (!m_IsInitialized || m_IsLoadingRewardedAd || Service().IsRewardedAdReady(RewardedAdUnitId())) return;
    m_IsLoadingRewardedAd = true;
    Log::Info("MAX 激励广告开始加载：{0}", RewardedAdUnitId());
    Service().LoadRewardedAd(RewardedAdUnitId());
}

void AppLovinComponent::OnAdLoaded() {
    m_IsLoadingRewardedAd = false;
    m_RetryAttempt = 0;
    Log::Info("MAX 激励广告加载完成：{0}", RewardedAdUnitId());
}

void AppLovinComponent::OnAdLoadFailed(const std::string& error) {
    // Must be cleared before the retry fires, or `LoadRewardedAd` would take the failed load for
    // one still running and return.
    m_IsLoadingRewardedAd = false;
    // Incremented first, so the first failure waits 2 seconds. The count returns to zero on a
    // successful load.
    const int32_t delay = RetryDelaySeconds(++m_RetryAttempt);
    Log::Warning("MAX 激励广告加载失败，将在 {0} 秒后重试：{1}", delay, error);
    m_Scheduler.Cancel(m_DelayedLoad);
    m_DelayedLoad = m_Scheduler.After(static_cast<float>(delay), [this] { LoadRewardedAd(); });
}

bool AppLovinComponent::IsRewardedAdReady() const {
    return m_IsInitialized && !m_IsShowingRewardedAd && Service().IsRewardedAdReady(RewardedAdUnitId());
}

bool AppLovinComponent::ShowRewardedAd(ShowCallbacks callbacks, const std::string& placement,
                                       const std::string& customData) {
    if (m_IsShowingRewardedAd) {
        // The new callbacks are refused without being stored, so those of the advert on screen
        // stay in place.
        if (callbacks.Failure) callbacks.Failure(RewardedAdErrorAlreadyShowing);
        return false;
    }
    if (!IsRewardedAdReady()) {
        if (callbacks.Failure) callbacks.Failure(RewardedAdErrorNotReady);
        // Starts a load, unless one is running already, so that a later request can succeed.
        LoadRewardedAd();
        return false;
    }
    // The callbacks and the flag are set before the service is called, so that an event raised
    // during the call finds them.
    m_ShowCallbacks = std::move(callbacks);
    m_IsShowingRewardedAd = true;
    Service().ShowRewardedAd(RewardedAdUnitId(), placement, customData);
    return true;
}

void AppLovinComponent::OnRewardReceived() {
    Log::Warning("MAX 激励广告播放完成");
    // Guarded, so that an error in it cannot keep the service from reporting the end of the advert.
    if (const auto reward = std::exchange(m_ShowCallbacks.Reward, nullptr)) RunGuarded([&] { reward(true); });
}

void AppLovinComponent::OnAdHidden() {
    // `EndShowing` resets the state before the callback runs, so a callback that asks for another
    // advert is not told that one is still showing.
    if (const auto closed = EndShowing().Closed) closed();
    LoadRewardedAd();
}

void AppLovinComponent::OnAdDisplayFailed(const std::string& error) {
    if (const auto failure = EndShowing().Failure) failure(RewardedAdErrorDisplayFailed);
    Log::Warning("MAX 激励广告播放失败：{0}", error);
    LoadRewardedAd();
}

AppLovinComponent::ShowCallbacks AppLovinComponent::EndShowing() {
    m_IsShowingRewardedAd = false;
    return std::exchange(m_ShowCallbacks, {});
}

void AppLovinComponent::ShowMediationDebugger() {
    if (m_IsInitialized) Service().ShowMediationDebugger();
}

}  // namespace tavro
