/*
 * Starts the hot-update code and keeps listening for downloads that fail, since the subscriptions
 * of ProcedureUpdateResource ended when that procedure was left.
 */
#include "app/startup/procedure_il_runtime.h"

#include "app/game_entry.h"
#include "app/screen/ui_background.h"
#include "app/server/server_data_component.h"
#include "app/startup/procedure_update_resource.h"
#include "core/log.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/framework/event_bus.h"

namespace tavro {
namespace {

/// Of a file that is being fetched during play.
void OnResourceUpdateFailed(const ResourceUpdateFailedEvent& failure) {
    // With a TotalRetryCount of 3, counts 0 to 2 return here and 3 reaches GiveUp.
    if (failure.RetryCount < failure.TotalRetryCount) return;
    if (ProcedureUpdateResource::GiveUp(failure)) Log::Warning("更新资源结束，遇到了错误");
}

}  // namespace

void ProcedureILRuntime::OnEnter() {
    // Subscribed before GameStart, so that a failure during the start is heard too.
    m_UpdateFailures = GameEntry::Event->Subscribe<ResourceUpdateFailedEvent>(OnResourceUpdateFailed);
    GameEntry::FGUI->Background->SetLoginHero(GameEntry::ServerData->IsInspectEnv() ? "LoginHero1" : "LoginHero0");
    GameEntry::GameBridge->GameStart();
}

}  // namespace tavro
