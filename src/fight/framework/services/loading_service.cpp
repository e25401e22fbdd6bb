/*
 * Starts the level scan, then counts resources as they arrive. Each `AddResProgress` compares the
 * count with the total set from outside, calls `FinishLoading` at 100 percent and then passes the
 * progress to the view.
 */
#include "fight/framework/services/loading_service.h"

#include <algorithm>

#include "core/integer.h"
#include "fight/framework/guide_missions.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/services.h"

namespace tavro {

void LoadingService::StartLoading() {
    IsLoading = true;
    GameStateService->CheckLevel();
    // Must follow the scan, whose requests have to be made before anyone asks whether some are
    // pending.
    if (ConstStateService->FightMode == FightMode::Replay) ResService->CheckAllLoadComplete();
}

int32_t LoadingService::CurLocalProgress() const {
    // Until a total is set, progress stays at 0 and loading cannot finish.
    if (m_TotalResCount == 0) return 0;
    const float share = static_cast<float>(m_CurResCount) / static_cast<float>(m_TotalResCount);
    // Rounds down, so 3 of 8 gives 37.
    return static_cast<int32_t>(std::clamp(share, 0.0F, 1.0F) * 100);
}

int32_t LoadingService::CurTotalProgress() const {
    if (!ConstStateService->IsReconnectMode) return CurLocalProgress();
    const auto loaded = static_cast<float>(CurLocalProgress());
    // With 80 percent loaded and 30 percent caught up, this gives 55.
    return SaturatingCast<int32_t>(loaded * 0.5F + SimulatorService->GetFramePursueRate() * 0.5F);
}

void LoadingService::AddResProgress() {
    ++m_CurResCount;
    // Tests the local progress, since the total also waits for the catching up.
    if (CurLocalProgress() >= 100) FinishLoading();
    ViewService->LoadProgress(CurTotalProgress());
}

void LoadingService::FinishLoading() {
    const FightMode mode = ConstStateService->FightMode;
    const bool startsByItself =
        mode == FightMode::Client || mode == FightMode::Replay || ConstStateService->IsReconnectMode;
    if (!startsByItself) return NetworkService->SendLoadingProgress(CurLocalProgress());

    const int32_t missionId = ConstStateService->ConstData->MissionId;
    if (missionId == FirstGuideMission || missionId == SecondGuideMission) ReportTutorialLoaded();
    SimulatorService->StartSimulate();
}

void LoadingService::ReportTutorialLoaded() const {
    constexpr int32_t tutorialLoadedStep = 15;
    if (Hooks.TrackNewGuideEvent) Hooks.TrackNewGuideEvent("enter_newguide");
    if (Hooks.UpdateStepTime) Hooks.UpdateStepTime(tutorialLoadedStep, "加载完成新手关资源");
}

}  // namespace tavro
