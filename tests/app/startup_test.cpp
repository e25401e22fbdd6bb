/*
 * Drives the client from launch to the hand-over to its script and checks what it reports to the
 * host, what it logs and which window it shows when a step fails. StartUp adds readers for step
 * reports and the progress bar to the common fixture; FaultyStartUp serves a signed development
 * site from an HTTP server of its own, so that a test can spoil a page. A failure test spoils a
 * page, launches, waits for the window, mends the site and confirms. Settings, launch settings and
 * pages must be changed before the launch that is to see them. The version comparisons are tested
 * without a client.
 */
#include "app/constant.h"
#include "app/screen/ui_configure.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/server/web_request_handler.h"
#include "app/shell_fixture.h"
#include "app/startup/builtin_data_component.h"
#include "app/startup/procedure_check_version.h"
#include "app/startup/procedure_get_config.h"
#include "app/startup/procedure_launch.h"
#include "app/startup/procedure_update_resource.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"
#include "platform/ui/widgets/progress_bar.h"
#include "support/client/http_server.h"

namespace tavro {
namespace {

using std::chrono::milliseconds;

struct StartUp : ShellTest {
    using ShellTest::ShellTest;

    // Parses each report that the host got as JSON and takes one number from it, in the order of
    // the calls. HostCalls clears nothing, so a second reading within a run returns the earlier
    // reports as well.
    std::vector<int> ReportedSteps(const char* field = "id") {
        std::vector<int> values;
        for (const std::string& report : HostCalls("unityUpdateStepTime")) values.push_back(ParseJson(report)[field]);
        return values;
    }
    // The bar belongs to the layer that has a "bg" child; at(0) throws when there is none instead
    // of reading past the end.
    double Progress() { return LayersWith("bg").at(0)->GetChild<ProgressBar>("bar").Value(); }
};

// A resource mode with the step ids that a start-up in it must report, in order.
struct ModeCase {
    ResourceMode Mode;
    std::vector<int> Steps;
};

struct StartUpInMode : StartUp, testing::WithParamInterface<ModeCase> {
    StartUpInMode() : StartUp(GetParam().Mode) {}
};

// The three frames after the hand-over let anything late, such as a repeated report or a window,
// turn up before the checks.
TEST_P(StartUpInMode, ReachesTheHandOverWithItsStepsInOrder) {
    LaunchToScript();
    RunFrames(3);
    EXPECT_EQ(ReportedSteps(), GetParam().Steps);
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), IsEmpty());
    EXPECT_THAT(LayersWith("Confirm"), IsEmpty());
    EXPECT_THAT(TakeScriptCalls(), IsEmpty()) << "what was tracked before the script started is not kept for it";
}

// The two updatable modes report no step 5, and the later steps keep their numbers, so their list
// goes from 4 to 6.
INSTANTIATE_TEST_SUITE_P(Modes, StartUpInMode,
                         testing::Values(ModeCase{ResourceMode::InPlace, {1, 2, 3, 4, 5, 6, 7}},
                                         ModeCase{ResourceMode::Package, {1, 2, 3, 4, 5, 6, 7}},
                                         ModeCase{ResourceMode::Updatable, {1, 2, 3, 4, 6, 7}},
                                         ModeCase{ResourceMode::UpdatableWhilePlaying, {1, 2, 3, 4, 6, 7}}));

TEST_F(StartUp, TimesItsStepsAcrossTheWrapOfTheClock) {
    Assemble();
    // Puts the clock 10 ms before 2,000,000, so that the 30 ms added after the start carry it past
    // that mark. It has to happen before Start, or the jump itself would be timed.
    Backend.WallClock += milliseconds(1'999'990 - GameEntry::TimeLog::NowTime());
    App->Start();
    Backend.WallClock += milliseconds(30);
    RunFrames(1);
    Backend.WallClock += milliseconds(7);
    RunFrames(1);
    // The first report spans both advances, 30 + 7 = 37 ms, while the other two span one each. A
    // plain subtraction across the wrap would give a negative number.
    EXPECT_THAT(ReportedSteps("duration"), ElementsAre(37, 30, 7));

    // Counted without the wrap, the clock goes from 2,000,027 to 2,999,927, so the 500 ms that
    // follow cross the next full million.
    Backend.WallClock += milliseconds(999'900);
    GameEntry::TimeLog::StartDuration();
    Backend.WallClock += milliseconds(500);
    EXPECT_EQ(GameEntry::TimeLog::GetDuration(), 500);
    Backend.WallClock += milliseconds(4);
    // Reading a duration also begins the next one: 4 ms after the reading of 500 the result is 4,
    // not 504.
    EXPECT_EQ(GameEntry::TimeLog::GetDuration(), 4);
}

// With no answer to "unityInit" the start-up stays in its first procedure and knows no channel.
// The count after twenty frames shows that the host is asked once and not again on each frame.
TEST_F(StartUp, WaitsForTheHost) {
    Assemble();
    Activity().Answers.erase("unityInit");
    App->Start();
    RunFrames(20);
    EXPECT_TRUE(GameEntry::Procedure->IsIn<ProcedureLaunch>());
    EXPECT_EQ(GameEntry::Sdk->GetChannelName(), std::nullopt);
    EXPECT_EQ(HostCalls("unityInit").size(), 1u);
}

// The values differ in type and form. A blank Channel counts as not given and leaves "desktop",
// the text "1" switches Login on, the number 2 does not switch SdkDebug on, and the number 7
// becomes the text "7". The Url does not displace the server's address here.
TEST_F(StartUp, AppliesTheLaunchSettings) {
    WriteLaunchSettings(R"({"Version": "2.3.4", "Sdk": "other", "Channel": "  ", "Url": "http://nowhere.invalid",
                            "SdkDebug": 2, "Login": "1", "CheckEnv": 1, "HotVer": 7})");
    LaunchToScript();
    const SdkComponent& sdk = *GameEntry::Sdk;
    EXPECT_EQ(sdk.GameVersion, "2.3.4");
    EXPECT_EQ(sdk.AppSdk, "other");
    EXPECT_EQ(sdk.GetChannelName(), "desktop");
    EXPECT_FALSE(sdk.LocalSdkDebug);
    EXPECT_TRUE(sdk.LocalLogin);
    EXPECT_EQ(GameEntry::ServerData->ResDir, "7");
    EXPECT_FALSE(GameEntry::ServerData->IsInspectEnv());
    EXPECT_EQ(GameEntry::BuiltinData->ServerUrl, Server->Uri());
}

// Version stands before the place where the JSON breaks off, yet it is not taken over: a file that
// cannot be parsed contributes nothing, and GameVersion stays "1.0.0".
TEST_F(StartUp, GoesOnWithDefaultsWhenTheLaunchSettingsAreMalformed) {
    WriteLaunchSettings(R"({"Version": "9.9.9", "HotVer": [)");
    LaunchToScript();
    EXPECT_TRUE(Logs.Contains("InitLocalConfig 读取配置失败:  "));
    EXPECT_EQ(GameEntry::Sdk->GameVersion, "1.0.0");
    EXPECT_EQ(GameEntry::Sdk->AppSdk, "apkarvel");
}

TEST_F(StartUp, ARestartLeavesNothingOfTheOldRun) {
    HttpServer slow;
    // Half a body that is never completed keeps the request open, so its callback is still held
    // when the application is destroyed.
    slow.Serve("page", {.Body = "half", .Delivery = HttpServer::Delivery::Stalled});
    LaunchToScript();
    // Counts the callbacks that are still alive: the web request, the window and the ad each keep
    // a copy in their closure.
    const auto held = std::make_shared<int>();
    GameEntry::WebRequest->AddWebRequest(slow.Uri("page"), {.Failure = [held](const auto&) { FAIL(); }});
    GameEntry::BuiltinData->ShowConfirmWindow([held] {}, ConfirmType::Retry);
    GameEntry::Sdk->SdkShowAd("ad", [held](bool) { FAIL(); }, {}, {});
    // Any value but 0 will do, since the 0 after the next launch then shows that the component was
    // made anew.
    GameEntry::ServerData->Uin = 5;

    App.reset();
    // Only the local pointer is left, so all three closures have been destroyed, and none was
    // called on the way: two of them would have failed the test.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(GameEntry::Sdk, nullptr);
    EXPECT_EQ(GameEntry::WebRequest, nullptr);

    LaunchToScript();
    EXPECT_EQ(GameEntry::ServerData->Uin, 0);
    EXPECT_THAT(LayersWith("Confirm"), IsEmpty());
    // Steps of the first run would stand before these if the host's calls had outlived it.
    EXPECT_THAT(ReportedSteps(), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(StartUp, TheMainLoopAssemblesANewRunAfterEachRestart) {
    int runs = 0;
    RunApplication(Backend, Settings, [&](Application& application) {
        Engine& engine = application.Engine;
        // The request waits for the next frame, by which time this callback has returned. The
        // reference to the engine stays valid, since it names the application's own member. ++runs
        // is evaluated when the inner lambda is made, so isLast is false for runs 1 and 2, which
        // restart, and true for run 3, which quits.
        engine.Scheduler.NextFrame(
            [&, isLast = ++runs == 3] { isLast ? engine.RequestQuit() : engine.RequestRestart(); });
    });
    EXPECT_EQ(runs, 3);
}

// Parts are compared as numbers from the left, so 10 beats 9, and equal versions pass. A different
// number of parts fails, as does an empty minimum.
TEST(GameVersion, TheMinimumIsComparedStrictly) {
    EXPECT_TRUE(ProcedureGetConfig::CheckVersionEnable("1.2.10", "1.2.9"));
    EXPECT_TRUE(ProcedureGetConfig::CheckVersionEnable("1.2.3", "1.2.3"));
    // The first part decides, 2 against 1, before the "x" is ever parsed. Below, "1x" is itself
    // the first part, so it is reached and throws.
    EXPECT_TRUE(ProcedureGetConfig::CheckVersionEnable("2.0.0", "1.x.0"));
    EXPECT_FALSE(ProcedureGetConfig::CheckVersionEnable("1.2.3", "1.3.0"));
    EXPECT_FALSE(ProcedureGetConfig::CheckVersionEnable("1.2", "1.2.0"));
    EXPECT_FALSE(ProcedureGetConfig::CheckVersionEnable("1.2.0", ""));
    EXPECT_THROW(ProcedureGetConfig::CheckVersionEnable("1.0.0", "1x.0.0"), DataError);
}

TEST(GameVersion, TheLatestIsComparedLeniently) {
    EXPECT_EQ(ProcedureCheckVersion::CompareGameVersion("1.2", "1.2.0"), 0);
    EXPECT_EQ(ProcedureCheckVersion::CompareGameVersion("1.x.0", "1.0"), 0);
    EXPECT_EQ(ProcedureCheckVersion::CompareGameVersion("1.1.9", "1.2.0"), -1);
    EXPECT_EQ(ProcedureCheckVersion::CompareGameVersion("1.10.0.1", "1.10"), 1);
}

/// The development server's site on a server whose pages can be spoilt.
struct FaultyStartUp : StartUp {
    // Drops the last character of the server's address, which is taken to be its closing slash.
    // The body runs after the members below have been initialised, so the key and the pages
    // already exist.
    FaultyStartUp() : StartUp(ResourceMode::Updatable) {
        Settings.Sdk.ProductionServerUrl = Http.Uri().substr(0, Http.Uri().size() - 1);
        Settings.Resources.PublicKey = Key.PublicKey;
        Settings.StoreUrl = "https://store.example";
        Mend();
    }

    // Serves the site's pages anew over whatever a test put in their place. Site.Pages itself is
    // not altered by spoiling a page, but changes to Settings and the cache folder are not undone
    // here.
    void Mend() { Http.ServeFiles(Site.Pages); }

    /// The first of the site's paths that contains the text.
    std::string PathWith(std::string_view text) const {
        for (const auto& [path, bytes] : Site.Pages) {
            if (path.find(text) != path.npos) return path;
        }
        // Throws, so that a misspelt text ends the test instead of spoiling a page that nobody
        // asks for.
        throw ArgumentError("No page has '{0}' in its path.", text);
    }
    /// Serves a JSON page with the changes merged in; a null removes its key.
    void Patch(std::string_view page, std::string_view changes) {
        // Starts from the site's own page and not from the one being served, so patches do not add
        // up: a second one to the same page replaces the first.
        Json json = ParseJson(Site.Pages.at(PathWith(page)));
        json.merge_patch(ParseJson(changes));
        Http.Serve(PathWith(page), {.Body = DumpJson(json)});
    }

    // The five further frames give a second window time to appear before they are counted. The
    // window's "Type" controller has its pages in the order of ConfirmType, and the absent
    // AppDomain shows that the script has not started. A failed ASSERT leaves only this method, so
    // a caller that must not go on has to check for it.
    void ExpectWindow(ConfirmType type) {
        ASSERT_TRUE(RunUntil([&] { return !LayersWith("Confirm").empty(); }));
        RunFrames(5);
        ASSERT_EQ(LayersWith("Confirm").size(), 1u);
        EXPECT_EQ(LayersWith("Confirm")[0]->GetController("Type").Page(), ToInt(type));
        EXPECT_FALSE(GameEntry::ILRuntime->AppDomain);
    }
    void Confirm() { Click(LayersWith("Confirm").at(0)->GetChild("Confirm")); }
    /// The line logged after the first that starts with the text, or none.
    LogCapture::Line LineAfter(std::string_view start) const {
        const auto found = std::ranges::find_if(
            Logs.Lines, [&](const LogCapture::Line& line) { return line.Message.starts_with(start); });
        // A failure text that is absent or stands last yields a line that matches no expected
        // advice, instead of an access past the end.
        if (found == Logs.Lines.end() || std::next(found) == Logs.Lines.end()) return {LogLevel::Debug, "none"};
        return *std::next(found);
    }

    // Mend has to come before Confirm, because the click starts the retry, which would otherwise
    // meet the spoilt page again. Mending also takes back what Patch changed.
    void ExpectRetryToSucceed() {
        ASSERT_NO_FATAL_FAILURE(ExpectWindow(ConfirmType::Retry));
        Mend();
        Confirm();
        RunToScript();
        EXPECT_THAT(LayersWith("Confirm"), IsEmpty());
    }

    // The order of these three matters: members are initialised as declared, and Site is made from
    // the address of Http and signed with Key.
    HttpServer Http;
    SigningKey Key = SigningKey::Generate();
    DevSite Site = DevSite::Make(Http.Uri(), "", ContentFolder(), Key);
};

TEST_F(FaultyStartUp, PostsTheDeviceFactsToAnEscapedAddress) {
    WriteLaunchSettings(R"({"Channel": "a&b c"})");
    Backend.DeviceFacts = {"Pad", "P1", "cpu", 2048, "Linux 6", "LinuxPlayer", "id7"};
    LaunchToScript();
    EXPECT_TRUE(Logs.Contains(Http.Uri("service/domain?channel=a%26b%20c&version=1.0.0&res_tag=android_1.0.0")));
    // In a form body "+" stands for a space. It is replaced before unescaping, since a real plus
    // arrives as %2B and would be lost if the order were reversed.
    EXPECT_EQ(UnescapeUriData(ReplaceAll(Http.Requests().at(0).Body, "+", " ")),
              "device_id=id7&device_brand=Pad&device_model=P1&processor_type=cpu&memory_size=2048"
              "&operating_system=Linux 6&game_version=1.0.0&game_platform=LinuxPlayer&language=Pad&unity_version=1.0"
              "&sandbox_type=&screen_width=1080&screen_height=1920&screen_dpi=96&screen_orientation=Portrait"
              "&screen_resolution=1080 x 1920 @ 60Hz&network=ReachableViaLocalAreaNetwork");
}

TEST_F(FaultyStartUp, ARefusedOrUnreadableConfigurationIsNotStoredAndCanBeRetried) {
    // In turn: a refusal, a success without data, a JSON null and a text that is no JSON. Each
    // must end in the same window with no configuration stored.
    for (const char* body : {R"({"status": false, "data": {}})", R"({"status": true})", "null", "<html>"}) {
        SCOPED_TRACE(body);
        // Launches of one test share the log, so without this the exact list of errors would
        // include those of the round before.
        Logs.Lines.clear();
        Http.Serve(DevSite::ConfigPath, {.Body = body});
        Launch();
        ExpectWindow(ConfirmType::Retry);
        EXPECT_THAT(Errors(), ElementsAre(testing::StartsWith("解析平台配置失败")));
        EXPECT_EQ(GameEntry::ServerData->ServerConfigInfo, nullptr);
        ExpectRetryToSucceed();
    }
}

TEST_F(FaultyStartUp, AFailedQueryCanBeRetried) {
    // The connection ends before the body is complete, so the query itself fails and nothing is
    // parsed, which is why the error differs from that of an unreadable page.
    Http.Serve(DevSite::ConfigPath, {.Body = "{...}", .Delivery = HttpServer::Delivery::CutShort});
    Launch();
    ExpectRetryToSucceed();
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("获取平台配置失败 message '")));
    // One request failed and one followed the click; nothing was asked again without the user.
    EXPECT_EQ(Http.CountRequests(DevSite::ConfigPath), 2);
}

TEST_F(FaultyStartUp, WhatToDoAboutTheServerFollowsEachFailureToGetFromItWhatTheStartUpNeeds) {
    Settings.ServerAdvice = "start the server";
    const HttpServer::Reply gone{.Body = "{...}", .Delivery = HttpServer::Delivery::CutShort};
    const struct {
        const char* Page;
        HttpServer::Reply Reply;
        const char* Failure;  ///< The start of the line that the advice must follow.
        ConfirmType Window;
    } cases[] = {
        {DevSite::ConfigPath, gone, "获取平台配置失败 message '", ConfirmType::Retry},
        {DevSite::ConfigPath, {.Body = "<html>"}, "解析平台配置失败", ConfirmType::Retry},
        {"version.", gone, "请求版本信息失败 message '", ConfirmType::Retry},
        {"version.", {.Body = "<html>"}, "请求版本信息失败 message '", ConfirmType::Retry},
        {"list.", gone, "获取Version List失败，地址：'http", ConfirmType::Retry},
        {"files/", gone, "更新资源结束，遇到了错误2", ConfirmType::Restart},
    };
    for (const auto& [page, reply, failure, window] : cases) {
        SCOPED_TRACE(failure);
        // What one round has stored in the cache could spare the next one the request that it is
        // meant to see fail.
        std::filesystem::remove_all(Settings.Resources.CacheFolder);
        Logs.Lines.clear();
        Mend();
        Http.Serve(PathWith(page), reply);
        Launch();
        ExpectWindow(window);
        const LogCapture::Line advice = LineAfter(failure);
        EXPECT_EQ(advice.Message, "start the server");
        EXPECT_EQ(advice.Level, LogLevel::Error) << "an error, which ends a client without a display";
        // The advice appears once for each failure, even for a file whose download is tried
        // several times.
        EXPECT_EQ(std::ranges::count(Errors(), "start the server"), 1);
    }
}

TEST_F(FaultyStartUp, AGameBelowTheMinimumVersionWaitsUntilTheServerAllowsIt) {
    // The game is 1.0.0 unless its launch settings say otherwise, so a minimum of 1.0.1 shuts it
    // out.
    Patch("domain", R"({"data": {"min_ver": "1.0.1"}})");
    Launch();
    ExpectWindow(ConfirmType::Retry);
    // The page is not mended yet, so this retry leads to the same window, which
    // ExpectRetryToSucceed then waits for. Being too old is no error, hence the empty list
    // afterwards.
    Confirm();
    ExpectRetryToSucceed();
    EXPECT_THAT(Errors(), IsEmpty());

    // The null removes min_ver. A missing minimum is an unreadable configuration and not
    // permission to play.
    Patch("domain", R"({"data": {"min_ver": null}})");
    Launch();
    ExpectRetryToSucceed();
    EXPECT_THAT(Errors(), ElementsAre(testing::AllOf(HasSubstr("解析平台配置失败 "), HasSubstr("min_ver"))));
}

TEST_F(FaultyStartUp, AForcedUpdateOpensTheUpdatePageAndGoesNoFurther) {
    Patch("version.", R"({"ForceGameUpdate": true, "LatestGameVersion": "1.1", "ForceGameUpdateUrl": "https://own"})");
    // Channel "other" is sent to the store and "10001" to the address in the version file, as the
    // two opened pages show in that order.
    for (const char* channel : {"other", "10001"}) {
        WriteLaunchSettings(Format(R"({{"Channel": "{0}"}})", channel));
        Launch();
        ExpectWindow(ConfirmType::UpdateGame);
        Confirm();
        RunFrames(10);
        EXPECT_THAT(LayersWith("Confirm"), IsEmpty());
        // Confirming closes the window but does not let the game past the version check.
        EXPECT_TRUE(GameEntry::Procedure->IsIn<ProcedureCheckVersion>());
    }
    EXPECT_THAT(OpenedUrls, ElementsAre("https://store.example/store/apps/details?id=tavro", "https://own"));

    OpenedUrls.clear();
    const auto openUpdatePage = [&](std::string_view launchSettings) {
        WriteLaunchSettings(launchSettings);
        Launch();
        ExpectWindow(ConfirmType::UpdateGame);
        Confirm();
    };
    // A Store in the launch settings takes precedence over Settings.StoreUrl.
    openUpdatePage(R"({"Store": "https://launch.example"})");
    EXPECT_THAT(OpenedUrls, ElementsAre("https://launch.example/store/apps/details?id=tavro"));
    // With no store in either place nothing is opened, so the list still holds only the page from
    // the step before, and a warning says why.
    Settings.StoreUrl.clear();
    openUpdatePage("{}");
    EXPECT_THAT(OpenedUrls, ElementsAre("https://launch.example/store/apps/details?id=tavro"))
        << "nor a page without a host";
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), ElementsAre(HasSubstr("no store is named")));

    // "1.1.0" equals the latest "1.1", since a missing part counts as 0, so even a forced update
    // does not stop this game.
    WriteLaunchSettings(R"({"Version": "1.1.0"})");
    LaunchToScript();
}

TEST_F(FaultyStartUp, AFailedVersionFileOrListCanBeRetried) {
    const struct {
        const char* Page;
        HttpServer::Reply Reply;
        const char* Warning;
    } cases[] = {
        {"version.", {.Body = "null"}, "解析版本信息失败"},
        {"version.", {.Body = "<html>"}, "请求版本信息失败 message '"},
        {"version.", {.Body = "{...}", .Delivery = HttpServer::Delivery::CutShort}, "请求版本信息失败 message '"},
        {"list.", {.Body = "damaged"}, "获取Version List失败，地址：'http"},
    };
    for (const auto& [page, reply, warning] : cases) {
        SCOPED_TRACE(reply.Body);
        // Each round ends with everything downloaded. With that cache kept, the next launch would
        // find its list up to date and would not request the spoilt one.
        std::filesystem::remove_all(Settings.Resources.CacheFolder);
        Logs.Lines.clear();
        Http.Serve(PathWith(page), reply);
        Launch();
        ExpectRetryToSucceed();
        EXPECT_THAT(Logs.Messages(LogLevel::Warning), ElementsAre(HasSubstr(warning)));
    }
}

TEST_F(FaultyStartUp, AFailedDownloadRestartsTheApplication) {
    // The content no longer fits the signed list, so every attempt at it is refused until the
    // retries run out.
    Http.Serve(PathWith("files/"), {.Body = "tampered"});
    Launch();
    ExpectWindow(ConfirmType::Restart);
    EXPECT_TRUE(Logs.Contains("retry count '3'."));
    EXPECT_TRUE(Logs.Contains("更新资源结束，遇到了错误2"));
    // The failure alone does not end the run; the state changes only with the click.
    EXPECT_EQ(App->Engine.State(), RunState::Running);
    Confirm();
    EXPECT_EQ(App->Engine.State(), RunState::Restarting);

    Mend();
    LaunchToScript();
}

TEST_F(FaultyStartUp, AListThatTheTrustedKeyDidNotSignIsNamedAsSuchAtOnceWithWhatToDo) {
    // A fresh key differs from the one that signed the site, so the list arrives undamaged but its
    // signature does not match. The single warning below shows that it is not fetched again.
    Settings.Resources.PublicKey = SigningKey::Generate().PublicKey;
    Settings.KeyAdvice = "pass the right key";
    Launch();
    ExpectWindow(ConfirmType::WrongKey);
    EXPECT_THAT(Logs.Messages(LogLevel::Warning), ElementsAre(HasSubstr("the signature does not match")));
    EXPECT_THAT(Errors(), ElementsAre("the resources on the server are not signed with the key that this game trusts",
                                      "pass the right key"));
}

TEST_F(FaultyStartUp, DownloadsOnlyOnce) {
    LaunchToScript();
    const int32_t version = GameEntry::Resource->InternalResourceVersion();
    EXPECT_EQ(GameEntry::Setting->GetInt(Constant::Setting::InternalVersion), version);
    // Set between the launches so that the second one has something to clear, which it does even
    // though it downloads nothing.
    GameEntry::Setting->SetBool(Constant::Setting::NeedVerify, true);

    LaunchToScript();
    EXPECT_TRUE(Logs.Contains(Format("Version List已是最新，版本 '{0}'", version)));
    // The requests of both launches are counted together, so 1 means that the second made none.
    EXPECT_EQ(Http.CountRequests(PathWith("list.")), 1);
    EXPECT_EQ(Http.CountRequests(PathWith("files/")), 1);
    EXPECT_FALSE(GameEntry::Setting->GetBool(Constant::Setting::NeedVerify));
}

TEST_F(FaultyStartUp, WithoutAResourceServerItPlaysWhatItHas) {
    Settings.Resources.PackageFolder = ContentFolder();
    // A list with only "none", a missing res_url and a blank res_dir all count as having no
    // resource server. Each launch then makes just its configuration query, which gives the three
    // requests below.
    for (const char* data : {R"({"res_url": ["none"]})", R"({"res_url": null})", R"({"res_dir": " "})"}) {
        Patch("domain", Format(R"({{"data": {0}}})", data));
        LaunchToScript();
    }
    EXPECT_EQ(Http.Requests().size(), 3u);
}

TEST_F(FaultyStartUp, ProgressWithNothingToDownloadStaysAtTheHalf) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return GameEntry::Procedure->IsIn<ProcedureUpdateResource>(); }));
    for (int repeat = 0; repeat < 2; ++repeat) {
        // The event comes fresh from Acquire and names no resource, so it is logged as invalid and
        // must not move the progress, however often it is fired.
        GameEntry::Event->FireNow(this, ResourceUpdateStartedEvent::Acquire());
    }
    EXPECT_TRUE(Logs.Contains("Update resource '' is invalid."));
    // Runs the bar's animation past its end, since the value read before that could be one on the
    // way to 50.
    App->Ui.Tweens.Step({.Delta = 2, .UnscaledDelta = 2});
    EXPECT_EQ(Progress(), 50);
}

TEST_F(FaultyStartUp, APackagedGameRetriesAResourceDirectoryThatIsNoNumber) {
    Settings.Resources = {.Mode = ResourceMode::Package, .PackageFolder = ContentFolder()};
    // The error names 'x', the part after the last underscore, where a number is needed.
    Patch("domain", R"({"data": {"res_dir": "abc_12_x"}})");
    Launch();
    ExpectRetryToSucceed();
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("'x'")));
    EXPECT_THAT(ReportedSteps(), ElementsAre(1, 2, 3, 4, 5, 6, 7)) << "the query was asked again, not its step";
}

TEST_F(FaultyStartUp, TheReviewEnvironmentIsSilent) {
    // The null removes the environment, and a configuration without one counts as the inspect
    // environment.
    Patch("domain", R"({"data": {"environment": null, "time_offset": 28800, "timezone": "East"}})");
    LaunchToScript();
    const ServerDataComponent& server = *GameEntry::ServerData;
    EXPECT_TRUE(server.IsInspectEnv());
    // The second argument is the fallback for a setting that is absent, so false means that it was
    // really stored as false.
    EXPECT_FALSE(GameEntry::Setting->GetBool(Constant::Setting::Music, true));
    EXPECT_FALSE(GameEntry::Setting->GetBool(Constant::Setting::Sound, true));
    EXPECT_FALSE(LayersWith("bg").at(0)->GetChild("hero").Visible);
    EXPECT_EQ(server.TimeZoneInfo.value().BaseUtcOffset, 28800);
    EXPECT_EQ(server.TimeZoneInfo.value().DisplayName, "East");
}

TEST_F(FaultyStartUp, TheLocalVersionCanStandInForTheConfiguration) {
    Http.Serve(DevSite::ConfigPath, {.Body = "{}"});
    Http.Serve("LocalVersion", {.Body = "86400"});
    Launch();
    ExpectWindow(ConfirmType::Retry);
    // The address has to be set before the request, which looks for the LocalVersion page there.
    GameEntry::Sdk->AppCdn = Http.Uri();
    // The cast to a reference throws if the start-up has moved on to another procedure.
    dynamic_cast<ProcedureGetConfig&>(*GameEntry::Procedure->CurrentProcedure()).RequestLocalVersion();
    ASSERT_TRUE(RunUntil([] { return !GameEntry::Procedure->IsIn<ProcedureGetConfig>(); }));
    // 86400 seconds are one day after the start of 1970, and the text gives that moment at UTC+8,
    // hence 08:00 on 2 January.
    EXPECT_TRUE(Logs.Contains("获取本地版本: 86400， 打包时间：1970-01-02 08:00:00"));
    EXPECT_EQ(GameEntry::ServerData->ResDir, "86400");
}

}  // namespace
}  // namespace tavro
