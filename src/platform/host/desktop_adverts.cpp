/*
 * Plays the advert cycle without adverts: a successful load marks the unit ready, a show uses that
 * mark up, and the events follow through `m_Later`.
 */
#include "platform/host/desktop_adverts.h"

namespace tavro {

void DesktopAdverts::Initialize(std::vector<std::string> adUnitIds) {
    AdUnitIds = std::move(adUnitIds);
    m_Later.Call([this] {
        m_IsInitialized = true;
        Initialized.Raise();
    });
}

void DesktopAdverts::LoadRewardedAd(const std::string& adUnitId) {
    ++LoadCount;
    m_Later.Call([this, adUnitId] {
        // Read when the frame comes, unlike `ShowOutcome`, which is fixed at the call.
        if (LoadsFail) return AdLoadFailed.Raise(adUnitId, "no advert is available");
        m_ReadyUnits.insert(adUnitId);
        AdLoaded.Raise(adUnitId);
    });
}

void DesktopAdverts::ShowRewardedAd(const std::string& adUnitId, const std::string& /*placement*/,
                                    const std::string& /*customData*/) {
    // Erasing spends the advert at once, so a second show without a new load ends in
    // `AdDisplayFailed`.
    const bool wasReady = m_ReadyUnits.erase(adUnitId) > 0;
    const Outcome outcome = wasReady ? ShowOutcome : Outcome::DisplayFailed;
    m_Later.Call([this, adUnitId, outcome] {
        if (outcome == Outcome::DisplayFailed) return AdDisplayFailed.Raise(adUnitId, "the advert could not be shown");
        if (outcome == Outcome::Watched) RewardReceived.Raise(adUnitId);
        AdHidden.Raise(adUnitId);
    });
}

}  // namespace tavro
