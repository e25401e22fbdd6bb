/*
 * Shows fights in a complete client, using either the rows in `Plan` or the sample content.
 * `Launch` or `LaunchSample` comes first: it puts the content in place, starts the script and
 * hands it the data it needs. `Start` then goes through `Load` and `Prepare` to build the logic,
 * and runs frames until loading ends. The script notes the calls it receives in a global table,
 * which `ScriptCalls` reads and empties.
 */
#include "support/client/shown_fight.h"

#include "app/utility/asset_utility.h"
#include "core/json.h"
#include "fight/framework/check/content_folder.h"
#include "fight/framework/pure/pure_services.h"
#include "hotupdate/config/config_assets.h"
#include "hotupdate/config/game_config_component.h"
#include "hotupdate/il_runtime_component.h"
#include "support/client/fight_launch.h"
#include "support/sample_fights.h"

namespace tavro {
namespace {

// Each noted call becomes one string: `ShowDialog` with id 7 gives "ShowDialog 7". `table.concat`
// accepts only strings and numbers, hence `tostring(right)` and the 'none' for a missing node. The
// dialog and video functions also keep their callback in the global `Resume`, where a later one
// replaces an earlier one.
constexpr std::string_view NotingScript = R"(
Calls = {}
local function note(...) Calls[#Calls + 1] = table.concat({...}, ' ') end
function Bridge.ShowDialog(id, callback) note('ShowDialog', id); Resume = callback end
function Bridge.PlayFullScreenVideo(id, callback) note('PlayFullScreenVideo', id); Resume = callback end
function Bridge.EnterFightGuide(id) note('EnterFightGuide', id) end
function Bridge.TrackNewGuideEvent(step) note('TrackNewGuideEvent', step) end
function Bridge.SyncSendLoadingProgress(progress) note('SyncSendLoadingProgress', progress) end
function Bridge.SyncGetMissFightFrames(tick) note('SyncGetMissFightFrames', tick) end
function Bridge.CloseSyncConnect() note('CloseSyncConnect') end
function Bridge.ShowRoleLevelBlood(index, node) note('Blood', index, node and node.Name or 'none') end
function Bridge.ShowRoleLevelTalk(id, position, time, right) note('Talk', id, position.x, time, tostring(right)) end
function Bridge.GetAssistHero(id) return AssistHeroes[id] end
)";

std::string RowAsset(const BaseInfo& row) {
    // The folder name is repeated in the file name: id 12 in folder F gives "F_12".
    const std::string folder = RowFolderName(row.GetKind());
    return AssetUtility::GetGameConfigAsset(folder, Format("{0}_{1}", folder, row.GetId()));
}

/// The prefabs that a row's entities are shown with.
std::vector<std::string> PrefabsOf(const BaseInfo& row) {
    // Rows of other kinds leave this list empty, so nothing is written for them.
    std::vector<std::string> prefabs;
    if (const auto* enemy = dynamic_cast<const EnemyInfo*>(&row)) {
        prefabs.push_back(AssetUtility::GetEnemyAsset(enemy->PrefabName.value_or("")));
    } else if (const auto* prop = dynamic_cast<const PropInfo*>(&row)) {
        prefabs.push_back(AssetUtility::GetPropAsset(prop->PrefabName));
    } else if (const auto* bullet = dynamic_cast<const BulletInfo*>(&row)) {
        for (const auto& box : bullet->BoxInfoList) prefabs.push_back(AssetUtility::GetBulletAsset(box.PrefabName));
    } else if (const auto* background = dynamic_cast<const BackgroundInfo*>(&row)) {
        // Layers count from 1: background 3 with two layers needs "background3_1" and
        // "background3_2".
        for (size_t layer = 1; layer <= background->BgLayerInfoList.size(); ++layer) {
            prefabs.push_back(AssetUtility::GetBackgroundAsset(Format("background{0}_{1}", row.GetId(), layer)));
        }
    }
    return prefabs;
}

/// Those of the ships, and of all that flies with them, up to a small number.
std::vector<std::string> TeamPrefabs() {
    std::vector<std::string> prefabs{AssetUtility::GetPlayerAsset("empty")};
    // Six ids with five prefabs each, plus the empty player, make 31 names.
    for (int32_t id = 0; id <= 5; ++id) {
        prefabs.push_back(AssetUtility::GetPlayerAsset(Format("v_{0}", id)));
        prefabs.push_back(AssetUtility::GetHeroAsset(Format("hero_{0}", id)));
        prefabs.push_back(AssetUtility::GetHeroAsset(Format("hero_{0}_front", id)));
        prefabs.push_back(AssetUtility::GetDragonAsset(std::to_string(id)));
        prefabs.push_back(AssetUtility::GetWingmanAsset(std::to_string(id)));
    }
    return prefabs;
}

SoundOverview Beeps() {
    SoundOverview overview;
    // Sounds get ids 1 to 150 and music the same range above `FirstMusicId`. All 300 entries name
    // one file, so a single "beep" in each audio folder serves them all.
    for (int32_t id = 1; id <= 150; ++id) {
        overview.SoundList.push_back({.SoundId = id, .FileName = "beep"});
        overview.SoundList.push_back({.SoundId = SoundInfo::FirstMusicId + id, .FileName = "beep"});
    }
    return overview;
}

}  // namespace

void ShownFight::Launch() {
    // All files are written before `LaunchWith`, because the client starts reading them there.
    WriteStandIns(*Plan.Content);
    WriteOverviews(*this, Plan.Tuning, ToJson(Beeps()));
    for (const auto& row : Plan.Content->InfoList) {
        // Each row is wrapped in an object under the name of its kind.
        WriteAsset(RowAsset(*row), "{\"" + EnumName(row->GetKind()) + "\": " + ToJson(row) + "}");
    }
    LaunchWith(*Plan.Content);
}

void ShownFight::LaunchSample(std::shared_ptr<FightConstData> setUp) {
    // Kept in `Plan`, from which `Prepare` copies it for each later fight.
    Plan.Settings.ConstData = std::move(setUp);
    UseSampleContent();
    LaunchWith(SampleContent()->Data());
    // The packages can only be added now, since `App` is created by the launch.
    for (const char* package : {"Common", "Fight"}) {
        App->Ui.Packages.AddFromAsset(package, AssetUtility::GetFGUIDescAsset(package));
    }
}

void ShownFight::WriteStandIns(const FightServerConfig& content) const {
    for (const std::string& prefab : TeamPrefabs()) WriteAsset(prefab, "{}");
    for (const auto& row : content.InfoList) {
        for (const std::string& prefab : PrefabsOf(*row)) WriteAsset(prefab, "{}");
    }

    for (const char* folder : {"Sound", "Music"}) {
        WriteAsset(Format("Assets/GameMain/TavroRes/Audio/{0}/beep.mp3", folder), "beep");
    }
}

void ShownFight::LaunchWith(const FightServerConfig& content) {
    // Written after the content and before the launch, so this script replaces any that the sample
    // brought.
    WriteScript(NotingScript);
    LaunchForFights(*this);
    // Fills the global that `Bridge.GetAssistHero` looks in; it needs the running script, so it
    // follows the launch.
    RunScript("return _G").Set("AssistHeroes", content.AssistHeroDic);
    Fight().InitEnemyAttribute(content.EnemyAttributeDataDic);
    // Discards the calls noted during the launch, so that a test sees only later ones.
    ScriptCalls();
}

std::shared_ptr<GameLogic> ShownFight::Prepare(std::shared_ptr<ServiceContainer> services) {
    if (!services) services = std::make_shared<UnityGameServicesContainer>();
    // The settings go into the container before `DoAwake` receives it, including a container
    // passed in by the caller, whose own values are overwritten.
    auto& settings = services->GetService<IConstStateService>();
    settings.FightMode = Plan.Settings.FightMode;
    settings.IsReconnectMode = Plan.Settings.IsReconnectMode;
    settings.UpdateDeltaTime = Plan.Settings.UpdateDeltaTime;
    settings.ConstData = Plan.Settings.ConstData;
    settings.GameReplay = Plan.Settings.GameReplay;

    // Lets an earlier fight unload its rows first.
    RunFrames(1, 0);
    // A replay skips the level load. Any other mode needs `ConstData` to be set, as its level id
    // is read here.
    if (settings.FightMode != FightMode::Replay) {
        bool hasLevel = false;
        GameEntry::GameConfig->LoadConfigInfo(InfoKind::LevelInfo, settings.ConstData->LevelId,
                                              [&hasLevel] { hasLevel = true; }, {});
        // The callback sets the flag while frames run; without it the wait ends in an error.
        RequireInTime(*this, RunUntil([&] { return hasLevel; }), "The level");
    }

    const auto logic = std::make_shared<GameLogic>();
    logic->DoAwake(std::move(services));
    return logic;
}

void ShownFight::Load(std::shared_ptr<ServiceContainer> services, bool realFight) {
    // `Prepare` has already called `DoAwake`, so the order is awake, start, then show.
    const auto logic = Prepare(std::move(services));
    logic->DoStart();
    Fight().StartFight(logic, realFight);
}

void ShownFight::Start(std::shared_ptr<ServiceContainer> services, bool realFight) {
    constexpr int maxLoadingFrames = 100;
    Load(std::move(services), realFight);
    const auto& loading = *Fight().GetLogicService<ILoadingService>();
    // Frames of zero seconds let loading advance without passing game time. The limit of 100
    // frames keeps stuck loading from looping forever, and the check below then raises an error.
    for (int frame = 0; frame < maxLoadingFrames && loading.CurLocalProgress() < 100; ++frame) RunFrames(1, 0);
    RequireInTime(*this, loading.CurLocalProgress() == 100, "The end of loading");

    // In multiplayer the script starts it, once all players have loaded.
    if (!Fight().IsSimulating()) Fight().GameLogic->SimulatorService->StartSimulate();
}

std::vector<std::string> ShownFight::ScriptCalls() const {
    // A fresh table replaces the old one, so each call is returned once. `note` looks `Calls` up
    // by its global name and therefore writes to the new table from then on.
    return RunScript("local calls = Calls; Calls = {}; return calls").As<std::vector<std::string>>();
}

// Needs an earlier dialog or video, as the global is nil until one sets it. It is not cleared, so
// a second call runs the same callback again.
void ShownFight::Resume() const { RunScript("Resume()"); }

ScriptValue ShownFight::RunScript(std::string_view source) const {
    // Runs in the client's live script domain, which is why globals persist between calls and a
    // launch must come first.
    return GameEntry::ILRuntime->AppDomain->Run(source);
}

}  // namespace tavro
