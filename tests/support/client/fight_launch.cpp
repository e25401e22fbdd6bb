/*
 * Supplies the configuration overviews a fight needs and brings a client to the point where one
 * can be shown. `WriteOverviews` must come before `LaunchForFights`, which waits for the tuning
 * read from them.
 */
#include "support/client/fight_launch.h"

#include "app/screen/camera_component.h"
#include "app/utility/asset_utility.h"
#include "core/json.h"
#include "fight/framework/records/fight_config.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/scene/node.h"

namespace tavro {

void WriteOverviews(const AppRun& app, const FightConfig& tuning, std::string_view sounds) {
    const auto write = [&app](std::string_view name, std::string_view json) {
        app.WriteAsset(AssetUtility::GetGameConfigOverviewAsset(name, true), json);
    };
    write("FightOverview", R"({"FightConfig": )" + ToJson(tuning) + "}");
    write("OtherOverview", "{}");
    write("SoundOverview", sounds);
}

void LaunchForFights(AppRun& app) {
    app.LaunchToScript();
    GameEntry::Camera->FightCamera->Owner().SetActive(true);
    GameEntry::GameConfig->LoadAllGameConfig();
    // Frames have to run for the load to finish, so the configuration is polled rather than read
    // straight away.
    RequireInTime(app, app.RunUntil([] { return GameEntry::GameConfig->GetFightConfig() != nullptr; }), "The tuning");
}

void RequireInTime(const AppRun& app, bool isInTime, std::string_view what) {
    if (isInTime) return;
    const std::vector<std::string> errors = app.Errors();
    // This names the oldest error in the log, which may date from before the wait.
    throw Error("{0} never came: {1}", what, errors.empty() ? "no error was logged" : errors.front());
}

}  // namespace tavro
