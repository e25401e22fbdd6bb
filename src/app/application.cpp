/*
 * Assembles one run of the client from its settings, and repeats such runs for as long as the
 * engine's loop ends with a restart. The constructor installs helpers, components and procedures
 * in that order, because later steps fetch by type what earlier ones added. Starting is a separate
 * step, which leaves the caller of `RunApplication` room to change the assembled run.
 */
#include "app/application.h"

#include "app/audio/audio_component.h"
#include "app/game_entry.h"
#include "app/screen/adaptation_behaviours.h"
#include "app/screen/adaptation_component.h"
#include "app/screen/camera_component.h"
#include "app/sdk/app_lovin_component.h"
#include "app/sdk/sdk_component.h"
#include "app/server/error_report_component.h"
#include "app/server/server_data_component.h"
#include "app/startup/builtin_data_component.h"
#include "app/startup/procedure_check_version.h"
#include "app/startup/procedure_get_config.h"
#include "app/startup/procedure_il_runtime.h"
#include "app/startup/procedure_launch.h"
#include "app/startup/procedure_update_resource.h"
#include "app/utility/enemy_move_test.h"
#include "app/utility/framework_helpers.h"
#include "hotupdate/config/game_config_component.h"
#include "hotupdate/config/language_component.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/il_runtime_component.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/host/host.h"
#include "presentation/fight_component.h"
#include "presentation/video_component.h"

namespace tavro {
namespace {

// An empty persistent folder gives an empty path, not a bare "settings.json" that would land in
// the working directory. The folder "/data/tavro" gives "/data/tavro/settings.json".
FrameworkSettings FrameworkSettingsOf(const ApplicationSettings& settings) {
    const std::filesystem::path& folder = settings.Engine.PersistentFolder;
    return {.Resources = settings.Resources, .SettingsFile = folder.empty() ? folder : folder / "settings.json"};
}

}  // namespace

// Members are built in the order of their declaration, so `Engine` is complete when `Framework`
// receives it. Keep that order in the class.
Application::Application(Backend& backend, const ApplicationSettings& settings)
    : Engine(backend, settings.Engine), Framework(Engine, FrameworkSettingsOf(settings)) {
    Engine.BehaviourTypes.Register<AdaptationCanvas>("AdaptationCanvas");
    Engine.BehaviourTypes.Register<EnemyMoveTest>("EnemyMoveTest");
    AddHelpers();
    AddComponents(settings);
    AddProcedures(settings);
}

void Application::AddHelpers() {
    auto& base = Framework.Get<BaseComponent>();
    base.SetLogHelper(std::make_shared<TavroClientLogHelper>(base));
    base.VersionHelper = std::make_shared<TavroClientVersionHelper>();
    base.JsonHelper = std::make_shared<LitJsonHelper>();
}

void Application::AddComponents(const ApplicationSettings& settings) {
    // Added first because the SDK and advert components below take this reference. `AddProcedures`
    // looks the host up again by its type.
    auto& host = Framework.Add<Host>(Engine);
    Framework.Add<GameEntry>();  // Ahead of all that use it, so that it starts first and ends last.
    Framework.Add<BuiltinDataComponent>(settings.ServerUrl, settings.ChannelName);
    Framework.Add<AdaptationComponent>();
    Framework.Add<ILRuntimeComponent>();
    Framework.Add<GameBridgeComponent>();
    Framework.Add<GameConfigComponent>();
    Framework.Add<ServerDataComponent>();
    Framework.Add<CameraComponent>(Engine.Root());
    Framework.Add<FGUIComponent>();
    Framework.Add<VideoComponent>();
    Framework.Add<AudioComponent>(Engine);
    Framework.Add<ErrorReportComponent>();
    Framework.Add<SdkComponent>(host, settings.Sdk);
    Framework.Add<LanguageComponent>();
    Framework.Add<FightComponent>();
    Framework.Add<AppLovinComponent>(host, Engine.Scheduler, settings.Adverts);
}

void Application::AddProcedures(const ApplicationSettings& settings) {
    auto& procedures = Framework.Get<ProcedureMachine>();
    procedures.Add<ProcedureLaunch>();
    procedures.Add<ProcedureGetConfig>(settings.ServerAdvice);
    procedures.Add<ProcedureCheckVersion>(Framework.Get<Host>(), settings);
    procedures.Add<ProcedureUpdateResource>(settings.ServerAdvice);
    procedures.Add<ProcedureILRuntime>();
}

void RunApplication(Backend& backend, const ApplicationSettings& settings,
                    const std::function<void(Application&)>& prepare) {
    // Starts as a restart so that the loop body runs at least once.
    RunState state = RunState::Restarting;
    while (state == RunState::Restarting) {
        // Lives inside the loop, so one run is destroyed completely before the next is built. Only
        // what lies outside it carries over: the backend, the settings and static data such as the
        // stamps of `GameEntry::TimeLog`.
        Application application(backend, settings);
        // The default is an empty function, and calling that would throw.
        if (prepare) prepare(application);
        application.Start();
        state = application.Engine.Run();
    }
}

}  // namespace tavro
