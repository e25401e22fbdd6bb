/*
 * Prepares the screen, starts loading the channel and then polls it on every update until the
 * configuration can be fetched.
 */
#include "app/startup/procedure_launch.h"

#include "app/constant.h"
#include "app/game_entry.h"
#include "app/screen/adaptation_component.h"
#include "app/screen/ui_background.h"
#include "app/sdk/sdk_component.h"
#include "app/startup/procedure_get_config.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/framework/base_component.h"
#include "platform/framework/setting_store.h"

namespace tavro {

void ProcedureLaunch::OnEnter() {
    Log::Info("ProcedureLaunch OnEnter");
    GameEntry::Debugger->ActiveWindow = GameEntry::Setting->GetBool(Constant::Setting::Debugger);
    GameEntry::Debugger->WindowScale = 1;
    GameEntry::Adaptation->Init();

    // The background goes up before the channel loads, so the player sees a bar at zero while
    // OnUpdate waits.
    UIBackground& background = *GameEntry::FGUI->Background;
    background.ShowBackground();
    background.SetProgress(0);
    background.HideTitle();

    GameEntry::Sdk->Load();
}

void ProcedureLaunch::OnUpdate(const FrameTime& /*time*/) {
    // The procedure stays current for as long as AllowLaunch is false.
    if (GameEntry::Sdk->AllowLaunch()) ChangeState<ProcedureGetConfig>();
}

}  // namespace tavro
