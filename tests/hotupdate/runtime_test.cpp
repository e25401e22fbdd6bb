/*
 * Tests the life of the hot-update script: how it is loaded, started, updated every frame,
 * restarted and shut down. The tests launch the application with a script text, run frames, and
 * look at Lua globals and the log. Faults are a large part of it: texts that do not load, a
 * download altered on disk, and errors raised in an update. The last test covers reflection mode,
 * which is decided at launch.
 */
#include "core/file.h"
#include "platform/framework/resources/resource_manager.h"
#include "script_test_fixture.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using Runtime = ScriptTest;

TEST_F(Runtime, StartsUpdatesAndShutsDownOneEntryObject) {
    Start(R"(
        function Bridge:Start() self.frames = 0 end
        function Bridge:Update(delta, unscaled) self.frames = self.frames + 1; Last = {delta, unscaled} end
        function Bridge:Shutdown() Log.Info("shut down after " .. self.frames) end
    )");
    // Read after Start has run, so the frames before the script was loaded do not count.
    const int64_t startFrame = app.App->Engine.Time.FrameCount;
    app.App->Engine.Time.Scale = 0.5f;
    app.RunFrames(3, 0.25f);
    // Half of 0.25 is 0.125, so the script gets the scaled time first and the real time second.
    EXPECT_THAT(Eval<std::vector<float>>("Last"), ElementsAre(0.125f, 0.25f));

    // The frame that loaded it updated it too.
    const int64_t frames = app.App->Engine.Time.FrameCount - startFrame + 1;
    // Destroying the application calls the script's Shutdown. The frame count is read before this,
    // and the log outlives it because it belongs to `app`.
    app.App.reset();
    EXPECT_TRUE(app.Logs.Contains("本次运行是解释执行！"));
    EXPECT_TRUE(app.Logs.Contains(Format("shut down after {0}", frames)));
    EXPECT_THAT(app.Errors(), IsEmpty());
}

TEST_F(Runtime, RestartFromInsideTheScriptFinishesTheFrameAndGivesAFreshDomain) {
    // `Survived` is set after Engine.Restart returns, so a true value proves that the restart did
    // not cut the function short. Shutdown carries it over in the settings, as the Lua globals do
    // not outlast the domain.
    Start(R"(
        Runs = (Runs or 0) + 1
        function Bridge.RestartGame() Engine.Restart(); Survived = true end
        function Bridge:Shutdown() GameEntry.Setting:SetBool("ShutDown", Survived) end
    )");
    Lua("GameEntry.Sdk:RestartGame()");
    EXPECT_EQ(app.App->Engine.State(), RunState::Restarting);

    app.LaunchToScript();
    EXPECT_TRUE(Eval("Runs == 1 and Survived == nil and GameEntry.Setting:GetBool('ShutDown')"));
}

TEST_F(Runtime, AScriptThatCannotRunIsLoggedAndStaysUnstarted) {
    // The first four texts fail while loading, the last two only when the entry class is looked up
    // or bound. The second begins with the signature of precompiled Lua, which is refused; the
    // last has a Start with a parameter too many.
    const std::pair<const char*, const char*> cases[] = {
        {"this is not Lua", "dll加载失败 error message 'Game:1:"},
        {"\x1bLua\x54", "dll加载失败 error message 'attempt to load a binary chunk"},
        {"error('early')", "dll加载失败 error message 'Game:1: early"},
        {"return 5", "dll加载失败 error message 'the script does not return"},
        {"return {}", "the hot-update script has no class TavroClient.Game.GameBridge"},
        {"return {['TavroClient.Game.GameBridge'] = {Start = function(self, extra) end}}", "the class "},
    };
    for (const auto& [script, error] : cases) {
        EXPECT_THAT(ErrorOfScript(script), StartsWith(error));
        // Further frames must not start the script after all.
        app.RunFrames(2);
        EXPECT_FALSE(GameEntry::ILRuntime->ILRuntimeBridge) << script;
    }
}

TEST(RuntimeDownload, RefusesAScriptThatWasAlteredAfterItsDownload) {
    AppRun app(ResourceMode::Updatable);
    app.WriteScript("Log.Info('genuine script')");
    app.LaunchToScript();
    // Without this check the test could pass because no script ever ran.
    ASSERT_TRUE(app.Logs.Contains("genuine script"));

    const std::string name = AssetUtility::GetGameDLLByteAsset();
    // Both words have seven letters, so the altered file keeps its length and differs in content
    // alone.
    WriteFile(GameEntry::Resource->GetBinaryPath(name),
              ReplaceAll(ReadFile(app.ContentFolder() / name, MostTestFileBytes), "genuine", "altered"));
    GameEntry::GameBridge->GameStart();
    app.RunFrames(3);

    EXPECT_FALSE(app.Logs.Contains("altered script"));
    EXPECT_THAT(app.Errors(), ElementsAre(StartsWith("dll加载失败 error message '")));
}

TEST_F(Runtime, AnErrorInAnUpdateIsLoggedWithItsTracebackAndTheNextFrameComes) {
    Start("function Bridge:Update(a, b) Count = (Count or 0) + 1; if Fail then error('broken') end end");
    // The fault is switched on after the launch, and the count is reset because the frame that
    // loaded the script has updated it already.
    Lua("Fail = true; Count = 0");
    app.RunFrames(2);
    EXPECT_EQ(Eval<int>("Count"), 2);
    EXPECT_THAT(app.Errors().at(0), AllOf(HasSubstr("broken"), HasSubstr("stack traceback")));
}

TEST_F(Runtime, ErrorLogCarriesTheScriptsStack) {
    Start("function Bridge.ExitFight() Log.Error(nil) end");
    GameEntry::GameBridge->ExitFight();
    EXPECT_THAT(app.Errors(), ElementsAre(AllOf(StartsWith("\nILStack:\nstack traceback:"), HasSubstr("Game:6:"))));
}

TEST_F(Runtime, ListsTheScriptsClassesByName) {
    // The classes are listed out of order on purpose: Lua promises no order for the keys of a
    // table, so the names must have been sorted.
    app.WriteAsset(AssetUtility::GetGameDLLByteAsset(),
                   "return {Zebra = {}, Ant = {}, ['TavroClient.Game.GameBridge'] = {Start = function(self) end}}");
    app.LaunchToScript();
    Lua("Names = {} for i, type in ipairs(GameEntry.GameBridge:GetGameTypes()) do Names[i] = type.__name end");
    EXPECT_THAT(Eval<std::vector<std::string>>("Names"), ElementsAre("Ant", "TavroClient.Game.GameBridge", "Zebra"));
}

TEST_F(Runtime, ReflectionModeNeedsTheEditorAndTodaysSwitch) {
    WriteFile(app.Folder / "project" / AssetUtility::GetGameDLLEditorAsset(false), R"(
        local Bridge = {}
        function Bridge.PlayBubble(id, extra) end
        return {["TavroClient.Game.GameBridge"] = Bridge}
    )");
    // The switch holds a day of the year and counts on that day alone. It and the editor folder
    // are set between Assemble and Start, as the mode is chosen during the launch.
    const auto launch = [&](bool isEditor, int32_t daysAgo) {
        Application& run = app.Assemble();
        run.Engine.Preferences.SetInt(ILRuntimeComponent::IS_REFLECTION, run.Engine.LocalDayOfYear() - daysAgo);
        if (isEditor) run.Framework.Get<ILRuntimeComponent>().EditorFolder = app.Folder / "project";
        run.Start();
        app.RunToScript();
        return GameEntry::ILRuntime->IsReflection;
    };
    EXPECT_FALSE(launch(false, 0));
    EXPECT_FALSE(launch(true, 1));
    // This launch comes last because the checks below need the application it leaves running.
    ASSERT_TRUE(launch(true, 0));

    EXPECT_TRUE(app.Logs.Contains("本次运行是反射执行！"));
    // In this mode a wrong number of arguments raises an error, where the normal mode skips the
    // call silently. A function that the script lacks is still passed over.
    EXPECT_ERROR(GameEntry::GameBridge->PlayBubble(1), ScriptError, "PlayBubble does not take 1 arguments");
    EXPECT_NO_THROW(GameEntry::GameBridge->ExitFight());
}

}  // namespace
}  // namespace tavro
