/*
 * Checks the client's traffic with its servers: reports of logged errors, web requests, downloads
 * and the server's clock. An error that is logged goes to ErrorMessageDelegate, whose calls are
 * kept in Told, and to the development server once there is an address for it; repeats within a
 * window are held back from both. Replies and reports arrive while frames run, so the tests wait
 * for them with RunUntil.
 */
#include "app/sdk/sdk_component.h"
#include "app/server/download_handler.h"
#include "app/server/error_report_component.h"
#include "app/server/server_data_component.h"
#include "app/server/web_request_handler.h"
#include "app/shell_fixture.h"
#include "support/client/http_server.h"
#include "support/test_files.h"

namespace tavro {
namespace {

struct ErrorReporting : ShellTest {
    ErrorReporting() {
        // Goes no further than Launch, so that a test can log errors before there is an address to
        // report to.
        Launch();
        GameEntry::ErrorReport->ErrorMessageDelegate = [this](const std::string& message) { Told.push_back(message); };
    }

    bool AwaitReports(size_t count) {
        return RunUntil([&] { return ErrorReports().size() >= count; });
    }

    Texts Told;
};

TEST_F(ErrorReporting, AnErrorIsReportedOncePerWindowFromWhenThereIsAnAddress) {
    Log::Error("a & b");
    Log::Error("a & b");
    Log::Warning("no error");
    // Without an address nothing is held back: the same error is told twice.
    EXPECT_EQ(Told.size(), 2u);

    RunToScript();
    // Set before the errors, as the report carries it.
    GameEntry::ServerData->Uin = 9;
    for (int repeat = 0; repeat < 50; ++repeat) Log::Error("a & b");
    // Of the fifty just one is told. The single report below is that one, so the two early errors
    // are not sent later.
    EXPECT_EQ(Told.size(), 3u);
    ASSERT_TRUE(AwaitReports(1));
    const DevServerOptions::Report expected{
        {"device_id", GameEntry::Sdk->GetDeviceId()},
        {"platform", "development"},
        {"channel", "desktop"},
        {"pkg_ver", "1.0.0"},
        {"res_ver", "-1"},
        {"message", "a & b"},
        {"stack", ""},
        {"account", ""},
        {"server_id", "0"},
        {"uin", "9"},
    };
    EXPECT_THAT(ErrorReports(), ElementsAre(expected));

    // A frame of 60 seconds ends the window, and the same error counts as new.
    RunFrames(1, 60);
    Log::Error("a & b");
    EXPECT_TRUE(AwaitReports(2));
}

TEST_F(ErrorReporting, AScriptsTracebackIsReportedAsTheStack) {
    RunToScript();
    // The part from "stack traceback:" on has to arrive in the stack field, which is empty for an
    // error without one.
    Log::Error("main.lua:3: broken\nstack traceback:\n\tmain.lua:3: in main chunk");
    ASSERT_TRUE(AwaitReports(1));
    EXPECT_THAT(ErrorReports().front(),
                testing::Contains(testing::Pair("stack", "stack traceback:\n\tmain.lua:3: in main chunk")));
}

TEST_F(ErrorReporting, AWindowTakesAHundredDifferentErrors) {
    RunToScript();
    // Each text is different, so none is held back as a repeat; the limit of 100 stops the last
    // 20.
    for (int number = 0; number < 120; ++number) Log::Error("error {0}", number);
    EXPECT_EQ(Told.size(), 100u);
}

TEST_F(ErrorReporting, ADelegateThatFailsDoesNotSetItselfOff) {
    // The error logged in here must not call the delegate again, or it would recurse without end.
    // The exception is caught and logged, which gives the third line.
    GameEntry::ErrorReport->ErrorMessageDelegate = [](const std::string& message) {
        Log::Error("while showing {0}", message);
        throw Error("thrown");
    };
    Log::Error("first");
    EXPECT_THAT(Errors(), ElementsAre("first", "while showing first", "thrown"));
}

// Fatal throws, with the formatted text as the message.
TEST_F(ErrorReporting, AFatalLineIsRaised) { EXPECT_ERROR(Log::Fatal("the {0}", "end"), Error, "the end"); }

using Requests = ShellTest;

TEST_F(Requests, EachOutcomeGoesToItsOwnCallbacks) {
    HttpServer http;
    http.Serve("page", {.Body = "text"});
    LaunchToScript();
    Texts heard;
    const WebRequestHandler::WebRequestCallback callback{
        .Success =
            [&](const auto& reply) {
                heard.push_back(Format("{0} {1}", reply.ResponseBytes, reply.UserData.has_value()));
            },
        .Failure = [&](const auto&) { heard.push_back("failed"); }};
    // Has no Failure callback, so its failure goes unheard: Success must not run, and no error is
    // logged.
    GameEntry::WebRequest->AddWebRequest(http.Uri("absent"), {.Success = [](const auto&) { FAIL(); }});
    GameEntry::WebRequest->AddWebRequest(http.Uri("absent"), callback);
    GameEntry::WebRequest->AddWebRequest(http.Uri("page"), WebRequestHandler::UserData{1}, callback);
    GameEntry::WebRequest->AddWebRequest(http.Uri("page"), WebRequestHandler::PostData{"raw"}, callback);
    GameEntry::Download->AddDownload(
        "file", http.Uri("page"), {}, {.Success = [&](const auto& done) {
            heard.push_back(ReadFile(Folder / "player" / done.DownloadPath, MostTestFileBytes));
        }});

    ASSERT_TRUE(RunUntil([&] { return heard.size() == 4; }));
    // The requests may finish in any order. "True" marks the one that was given user data.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("failed", "text True", "text False", "text"));
    EXPECT_THAT(http.Requests(), testing::Contains(testing::Field(&HttpServer::Request::Body, "raw")));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Requests, AScriptDownloadsOnlyIntoTheClientsFolderAndHearsWhyNot) {
    HttpServer http;
    http.Serve("page", {.Body = "text"});
    LaunchToScript();
    const ScriptDomain& domain = *GameEntry::ILRuntime->AppDomain;
    domain.Globals().Set("Page", http.Uri("page"));
    domain.Globals().Set("Outside", (Folder / "outside").string());
    domain.Run(R"(
        Heard = {}
        local function record(name)
            return {Success = function(done) Heard[name] = "saved " .. done.DownloadPath end,
                    Failure = function(failed) Heard[name] = failed.ErrorMessage end}
        end
        GameEntry.Download:AddDownload("../outside", Page, record("up"))
        GameEntry.Download:AddDownload(Outside, Page, record("absolute"))
        GameEntry.Download:AddDownload("pages/page", Page, record("inside"))
    )");

    const auto heard = [&](const char* name) { return domain.Globals().Get("Heard").Get<std::string>(name); };
    // Each download leaves one entry, saved or refused, so three keys mean that all have ended.
    ASSERT_TRUE(RunUntil([&] { return domain.Globals().Get("Heard").Keys().size() == 3; }));
    EXPECT_THAT(heard("up"), HasSubstr("'../outside' cannot be the name of a download"));
    EXPECT_THAT(heard("absolute"), HasSubstr("cannot be the name of a download"));
    EXPECT_EQ(heard("inside"), "saved pages/page");
    EXPECT_EQ(ReadFile(Folder / "player/pages/page", MostTestFileBytes), "text");
    EXPECT_FALSE(std::filesystem::exists(Folder / "outside"));
}

using ServerData = ShellTest;

TEST_F(ServerData, IsEmptyWithoutAConfigurationAndKeepsTheServersTime) {
    // The script turns seconds into a date, so before it runs the date is empty.
    WriteScript("function Bridge.GetDateTime(seconds) return DateTime.FromTimestamp(seconds) end");
    Launch();
    ServerDataComponent& server = *GameEntry::ServerData;
    server.ServerConfigInfo = std::make_shared<ServerConfigInfo>();
    EXPECT_EQ(server.ErrorUrl(), "");
    EXPECT_EQ(server.ServerDateTime(), "");

    RunToScript();
    // The server's clock runs on although game time is stopped: 5 frames of half a second make 2.5
    // seconds, of which the whole ones count, so 86400, one day after the start of 1970, becomes
    // 86402.
    App->Engine.Time.Scale = 0;
    server.SetTimestamp(86'400);
    RunFrames(5, 0.5f);
    EXPECT_EQ(server.Timestamp(), 86'402);
    EXPECT_EQ(server.ServerDateTime(), "01/02/1970 00:00:02");
}

using DevelopmentServer = ShellTest;

TEST_F(DevelopmentServer, RefusesAPortThatIsTaken) {
    Launch();
    // The port is what follows the last colon of the running server's address.
    const auto port = static_cast<uint16_t>(ParseInt(Split(Server->Uri(), ':').back()).value());
    EXPECT_ERROR(DevServer({.ContentFolder = ContentFolder(), .Port = port}), IoError, "cannot listen");
}

}  // namespace
}  // namespace tavro
