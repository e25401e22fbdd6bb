/*
 * Starts the loading of views once the rows are in, counts finished views towards the loading
 * progress, and writes replays. LoadGameResource shows the first views and tells the loading
 * service how many to expect; each shown or failed event then adds one, until the progress reaches
 * 100. While the fight is simulating, DoUpdate lets the preloader catch up on the views that were
 * put off.
 */
#include "presentation/services/res_service.h"

#include "app/game_entry.h"
#include "core/error.h"
#include "core/log.h"
#include "fight/framework/replay_file.h"
#include "fight/framework/replay_name.h"
#include "fight/framework/services.h"
#include "platform/engine/engine.h"
#include "platform/framework/entities/entity_manager.h"
#include "platform/framework/event_bus.h"
#include "platform/ui/ui.h"
#include "presentation/fight_component.h"
#include "presentation/services/while_alive.h"
#include "presentation/view_pools.h"

namespace tavro {

void UnityResService::DoDestroy() {
    m_IsDestroy = true;
    StopCountingViews();
    // The callback captures nothing and calls a static method, so it may run when this service is
    // gone.
    Ui::Current().Timers.CallLater([] {
        if (!GameEntry::Fight->IsInFight()) UnloadAllRows();
    });
}

void UnityResService::LoadGameResource() {
    // Keeps CheckAllLoadComplete from starting this a second time when a later row arrives.
    m_StartLoadResource = true;
    StartCountingViews();
    LoadingService->SetTotalResCount(m_Preloader.PreLoadEntity());
    GameStateService->ClearStateSet();
    // What earlier fights left, and this one has not just taken out again.
    ReleaseUnusedViews();
}

/// Every view counts, whoever shows it. So does one that fails, so that loading always comes to an end.
void UnityResService::StartCountingViews() {
    const auto onShown = [this](const EntityShownEvent&) { CountView(); };
    const auto onFailed = [this](const EntityShowFailedEvent& event) {
        Log::Error("加载时出现错误：{0}", event.ErrorMessage);
        CountView();
    };
    m_ViewsShown = GameEntry::Event->Subscribe<EntityShownEvent>(WhileAlive(*this, onShown));
    m_ViewsFailed = GameEntry::Event->Subscribe<EntityShowFailedEvent>(WhileAlive(*this, onFailed));
}

void UnityResService::CountView() {
    LoadingService->AddResProgress();
    // Views that appear during the fight raise the same events, and would be counted too if the
    // subscriptions stayed.
    if (LoadingService->CurLocalProgress() >= 100) StopCountingViews();
}

void UnityResService::StopCountingViews() {
    m_ViewsShown.Cancel();
    m_ViewsFailed.Cancel();
}

void UnityResService::DoUpdate(float /*deltaTime*/) {
    if (SimulatorService->IsSimulating && !m_IsDestroy) m_Preloader.LoadDeferred();
}

std::filesystem::path UnityResService::ReplayFolder() { return Engine::Current().Settings.PersistentFolder / "Replay"; }

void UnityResService::SaveReplay(const std::string& name) {
    if (ConstStateService->FightMode == FightMode::Replay) return Log::Warning("录像回放不可再次保存");

    SaveReplayFile(*this, GameEntry::Fight->EnemyAttributeDataDic, ReplayPathIn(ReplayFolder(), name));
    Log::Info("录像保存于Replay/{0}.replay", name);
}

}  // namespace tavro
