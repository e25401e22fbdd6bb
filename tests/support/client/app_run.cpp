/*
 * Builds a private content folder, settings and, when needed, a development server, then runs a
 * client on them frame by frame. The constructor writes a minimal script; tests may change content
 * and `Settings` before `Assemble` reads them. `Launch` then starts the client, and the waiting,
 * clicking and accessor methods all work on the `App` it leaves behind.
 */
#include "support/client/app_run.h"

#include "app/utility/asset_utility.h"
#include "core/file.h"
#include "hotupdate/il_runtime_component.h"
#include "platform/host/host.h"
#include "support/client/framework_run.h"

namespace tavro {
namespace {

// The body is placed after these lines, so a `Bridge.Start` defined there replaces the empty one,
// while an empty body still gives a script that loads.
constexpr std::string_view ScriptStart = R"(local Bridge = {}
Bridge.__index = Bridge
function Bridge.new() return setmetatable({}, Bridge) end
function Bridge:Start() end
)";
constexpr std::string_view ScriptEnd = "\nreturn {['TavroClient.Game.GameBridge'] = Bridge}\n";

}  // namespace

AppRun::AppRun(ResourceMode mode) {
    // Creating `data` first gives the link below an existing parent folder.
    std::filesystem::create_directories(Folder / "data");
    std::filesystem::create_directory_symlink(SourceFolder() / "data/BuiltIn", Folder / "data/BuiltIn");
    for (const char* name : {"LoginHero0", "LoginHero1"}) WriteAsset(AssetUtility::GetLoginImagePath(name), "8x8");
    WriteScript("");

    const bool isShipped = mode == ResourceMode::InPlace || mode == ResourceMode::Package;
    Settings.Engine = {.DataFolder = Folder / "data", .PersistentFolder = Folder / "player"};
    Settings.Resources = {.Mode = mode,
                          .PackageFolder = isShipped ? ContentFolder() : Folder / "package",
                          .CacheFolder = Folder / "cache",
                          .RetryDelay = 0};
    Settings.Adverts.RewardedAdUnitId = "rewarded";
}

void AppRun::WriteAsset(const std::string& name, std::string_view bytes) const {
    WriteFile(ContentFolder() / name, bytes);
}

void AppRun::WriteScript(std::string_view body) const {
    WriteAsset(AssetUtility::GetGameDLLByteAsset(), Format("{0}{1}{2}", ScriptStart, body, ScriptEnd));
}

void AppRun::UseSampleContent() const {
    using enum std::filesystem::copy_options;
    // Without `overwrite_existing` the copy would throw at the first file that both folders hold.
    std::filesystem::copy(SourceFolder() / "sample/content", ContentFolder(), recursive | overwrite_existing);
}

Application& AppRun::Assemble() {
    // The old client ends before a server is started or a new client is built on the same
    // `Backend`.
    App.reset();
    if (Settings.Sdk.ProductionServerUrl.empty()) StartServer();
    App.emplace(Backend, Settings);
    // Set between assembly and start, so addresses opened during start-up are recorded too.
    App->Framework.Get<Host>().OpenUrl = [this](const std::string& url) { OpenedUrls.push_back(url); };
    return *App;
}

void AppRun::LaunchToScript() {
    Launch();
    RunToScript();
}

void AppRun::RunToScript() {
    // Only errors beyond this count end the wait: with two logged already, the third does. A
    // started script wins even if errors were logged.
    const size_t earlierErrors = Errors().size();
    const auto hasStarted = [] { return static_cast<bool>(GameEntry::ILRuntime->ILRuntimeBridge); };
    const bool hasEnded = RunUntil([&] { return hasStarted() || Errors().size() > earlierErrors; });
    if (!hasStarted()) throw Error("The script has not started: {0}", hasEnded ? Errors().back() : "time is up");
}

void AppRun::RunFrames(int count, float seconds) {
    for (int frame = 0; frame < count; ++frame) App->Engine.RunFrame(seconds);
}

bool AppRun::RunUntil(const std::function<bool()>& isDone, float seconds) {
    return RunEngineUntil(App->Engine, isDone, seconds);
}

void AppRun::Click(const Widget& widget) {
    const Rect bounds = widget.ScreenBounds();
    // Bounds from (10, 20) with size (100, 40) give (60, 40).
    const Vector2 middle = bounds.Min() + bounds.Size() / 2.0f;
    App->Engine.Input.ReportTouch({.Phase = TouchPhase::Began, .Position = middle});
    App->Engine.Input.ReportTouch({.Phase = TouchPhase::Ended, .Position = middle});
    RunFrames(1);
}

// The cast throws `std::bad_cast` if the host holds another kind of activity.
DesktopActivity& AppRun::Activity() { return dynamic_cast<DesktopActivity&>(*App->Framework.Get<Host>().Activity); }

DesktopAdverts& AppRun::Adverts() { return dynamic_cast<DesktopAdverts&>(*App->Framework.Get<Host>().Adverts); }

std::vector<DevServerOptions::Report> AppRun::ErrorReports() const {
    const std::scoped_lock lock(m_ReportsMutex);
    return m_ErrorReports;
}

void AppRun::StartServer() {
    const auto keepReport = [this](const DevServerOptions::Report& report) {
        // `ErrorReports` copies the list under the same mutex, so it never reads one that is being
        // appended to.
        const std::scoped_lock lock(m_ReportsMutex);
        m_ErrorReports.push_back(report);
    };
    Server.emplace(DevServerOptions{.ContentFolder = ContentFolder(), .OnErrorReport = keepReport});
    // Filling in the address also makes later calls of `Assemble` keep this server.
    Settings.Sdk.ProductionServerUrl = Server->Uri();
    Settings.Resources.PublicKey = Server->PublicKey();
}

}  // namespace tavro
