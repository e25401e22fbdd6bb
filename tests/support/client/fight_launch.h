#pragma once

#include <string_view>

#include "fight/framework/records/records_fwd.h"
#include "support/client/app_run.h"

namespace tavro {

/// The three overviews, without which no fight is shown. `sounds` is a `SoundOverview` in JSON.
void WriteOverviews(const AppRun& app, const FightConfig& tuning, std::string_view sounds = "{}");

/// Launches, and does what a script does before its first fight: loads the overviews and switches the fight camera on.
void LaunchForFights(AppRun& app);

/// Raises an error, with the first one logged, when `what` has not come.
void RequireInTime(const AppRun& app, bool isInTime, std::string_view what);

}  // namespace tavro
