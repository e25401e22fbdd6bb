/*
 * Keeps the state of a pretend advert service in plain fields. Public fields choose how loads and
 * shows turn out and record what the caller passed in, while the private ones track initialisation
 * and ready units. Changes that raise events go through `m_Later`.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "platform/host/advert_service.h"
#include "platform/host/later.h"

namespace tavro {

/// Stands in for the advert service where there is none: it shows nothing, and reports on the next frame.
class DesktopAdverts : public IAdvertService {
public:
    enum class Outcome : int32_t { Watched, Skipped, DisplayFailed };

    explicit DesktopAdverts(Scheduler& scheduler) : m_Later(scheduler) {}

    void SetDataProcessingOptions(std::vector<std::string> options) override { DataProcessingOptions = options; }
    void SetHasUserConsent(bool hasUserConsent) override { HasUserConsent = hasUserConsent; }
    void SetDoNotSell(bool doNotSell) override { DoNotSell = doNotSell; }
    void Initialize(std::vector<std::string> adUnitIds) override;
    bool IsInitialized() const override { return m_IsInitialized; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return m_ReadyUnits.contains(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;
    void ShowMediationDebugger() override { IsDebuggerOpen = true; }

    // How it behaves.
    bool LoadsFail = false;
    // Applies only to a unit that is ready; showing any other counts as `DisplayFailed`.
    Outcome ShowOutcome = Outcome::Watched;

    // What it has been told.
    std::optional<std::vector<std::string>> DataProcessingOptions;
    bool HasUserConsent = false;
    bool DoNotSell = false;
    std::vector<std::string> AdUnitIds;
    // Counts requests, including those that go on to fail.
    int32_t LoadCount = 0;
    bool IsDebuggerOpen = false;

private:
    bool m_IsInitialized = false;
    // A set, so loading a unit twice before showing it still allows one show.
    std::set<std::string> m_ReadyUnits;
    // Declared last and so destroyed first: waiting calls, which capture `this`, are dropped
    // before the other fields go.
    Later m_Later;
};

}  // namespace tavro
