/*
 * Checks the SDK facade against a simulated host activity. Requests go from the facade through the
 * handler in use and are read back with HostCalls; answers and callbacks go in through Activity
 * and come out as script calls, session data or AdResults. The fixture starts with the handler
 * picked at launch, and UseNusk and UseNormal replace it. Intranet is a small HTTP server that
 * receives the test deposits.
 */
#include "app/constant.h"
#include "app/sdk/android_nusk_sdk.h"
#include "app/sdk/normal_sdk.h"
#include "app/sdk/sdk_bridge.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/shell_fixture.h"
#include "app/startup/builtin_data_component.h"
#include "platform/framework/setting_store.h"
#include "platform/host/host.h"
#include "support/client/http_server.h"

namespace tavro {
namespace {

struct Sdk : ShellTest {
    Sdk() {
        // The settings have to be in place before the launch. IntranetHost is a part of the
        // address that Intranet serves, so that address counts as the intranet, while test.invalid
        // does not.
        Settings.ChannelName = "plain";
        Settings.Sdk.IntranetServerUrl = Intranet.Uri("intra");
        Settings.Sdk.IntranetHost = "/intra";
        Settings.Sdk.ChannelTestServerUrl = "http://test.invalid";
        LaunchToScript();
        RunFrames(3);
    }

    static SdkComponent& Facade() { return *GameEntry::Sdk; }
    void HostSays(const std::string& callback, const std::string& text = "") {
        Activity().MessageReceived.Raise(callback, text);
    }
    void UseNusk(const std::string& facts) {
        // Init asks the host for these facts, so the answer has to be there first.
        Activity().Answers["unityInit"].Text = facts;
        Facade().Init(std::make_unique<AndroidNuskSdk>(Facade(), App->Framework.Get<Host>()));
        RunFrames(1);
    }
    void UseNormal() { Facade().Init(std::make_unique<NormalSdk>(Facade())); }

    void ShowAd() {
        // The callbacks carry values of different types, a bool for a show and a number for an
        // error or a step, hence the generic lambda.
        const auto note = [this](const char* kind) {
            return [this, kind](auto value) { AdResults.push_back(Format("{0} {1}", kind, value)); };
        };
        Facade().SdkShowAd("video", note("show"), note("error"), note("step"));
    }
    std::string AwaitDeposit() {
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        // Without a request, at(0) throws.
        EXPECT_TRUE(RunUntil([&] { return Intranet.CountRequests("intra/local/deposit") > 0; }));
        return Intranet.Requests().at(0).Body;
    }

    HttpServer Intranet;
    Texts AdResults;
    SdkPayOrderInfo Order{.SerialNo = "n1",
                          .DepositId = 4,
                          .ProductId = "gems",
                          .ProductName = "Gems",
                          .Amount = 6,
                          .Uin = 9,
                          .ServerId = 2,
                          .ServerName = "One"};
};

TEST_F(Sdk, ALoginFillsTheSessionAndKeepsTheTokenOutOfTheLog) {
    Activity().Answers["unityLogin"].Text = R"({"authCode": "s3cret", "account": "ann", "openId": 17})";
    Facade().SdkLogin();
    RunFrames(1);
    EXPECT_EQ(GameEntry::ServerData->Account, "ann");
    EXPECT_EQ(GameEntry::ServerData->Token, "s3cret");
    EXPECT_EQ(Facade().GetKeyMapValue("openId"), "17");
    // A second store over the same file shows that the account has reached the disk.
    EXPECT_EQ(SettingStore(Folder / "player/settings.json").GetString("LocalAccount"), "ann");
    EXPECT_THAT(TakeScriptCalls(), ElementsAre("TrackNewGuideEvent sdk_login_success", "RequestGroupList"));

    // The last string is not closed, so the JSON is broken: the session stays as it was and the
    // script hears nothing.
    HostSays("OnSdkLoginSuccess", R"({"account": "bob", "authCode": "s3cret)");
    EXPECT_EQ(GameEntry::ServerData->Account, "ann");
    EXPECT_THAT(TakeScriptCalls(), IsEmpty());
    HostSays("OnSdkPaySuccess", R"({"sign": "s3cret"})");
    // Covers the login, the broken answer and the payment, since the log is not cleared in
    // between.
    EXPECT_FALSE(Logs.Contains("s3cret"));
}

TEST_F(Sdk, HostCallbacksReachTheScript) {
    // The rows share one client and each takes its script calls, so an extra call would show up in
    // its own row or the next. A blank message opens no window, broken JSON calls nothing, and
    // Init, though a method of the facade, is not a callback.
    const struct {
        const char* Callback;
        const char* Text;
        Texts Calls;
    } cases[] = {
        {"OnSdkLoginFailure",
         R"({"msg": "no"})",
         {"ShowConfirmText no", "TrackNewGuideEvent sdk_login_failure", "OnSdkLoginFailure"}},
        {"OnSdkLoginFailure", R"({"msg": " "})", {"TrackNewGuideEvent sdk_login_failure", "OnSdkLoginFailure"}},
        {"OnSdkLogoutSuccess", "", {"OnLogout"}},
        {"OnSdkLogoutFailure", "busy", {"ShowConfirmText busy"}},
        {"OnSdkPaySuccess", "{}", {"OnSdkPaySuccess"}},
        {"OnSdkPayFailure", "{}", {"OnSdkPayFailure"}},
        {"OnSdkPayCancel", "{}", {"OnSdkPayCancel"}},
        {"OnSdkShareSuccess", R"({"ExtraData": "x"})", {"OnShareSuccess x 999 false"}},
        {"OnSdkShareFailure", R"({"ExtraData": "x"})", {"OnShareSuccess x -1 false"}},
        {"OnSdkShareSuccess", "[", {}},
        {"OnSdkCallClient", "[1]", {"OnSdkCallClient [1]"}},
        {"OnRestartGame", "", {"RestartGame"}},
        {"Init", "", {}},
    };
    for (const auto& [callback, text, calls] : cases) {
        HostSays(callback, text);
        EXPECT_EQ(TakeScriptCalls(), calls) << callback << ' ' << text;
    }
}

TEST_F(Sdk, ArvelSendsRequestsToTheHost) {
    Facade().SetKeyMapValue("userId", "u");
    Facade().SdkPay(Order);
    EXPECT_THAT(HostCalls("unityPay"),
                ElementsAre(R"({"appOrderNo":"n1","productId":"gems","productName":"Gems","buyQuantity":60.0,)"
                            R"("orderAmount":600,"notifyUrl":"","expandData":null,"cpUserId":"u","serverId":2,)"
                            R"("serverName":"One","uin":9,"roleName":"","userLevel":0})"));

    EXPECT_EQ(Facade().SdkCallFunction("rate", nullptr), std::nullopt);
    Facade().SdkCallFunction("rate", {{"stars", 5}});
    EXPECT_THAT(HostCalls("unityCallFunction"),
                ElementsAre(R"({"name":"rate"})", R"({"name":"rate","data":{"stars":5}})"));

    // A widget cannot be written as JSON, so its Data goes out as null.
    Facade().SdkShare({.Title = "t", .Type = ShareDataType::UiComponent, .Data = std::make_shared<Widget>()});
    EXPECT_THAT(
        HostCalls("unityShare"),
        ElementsAre(R"({"TempId":"","Title":"t","Desc":"","Url":"","ExtraData":"","MsgId":0,"Type":3,"Data":null})"));

    Activity().Facts["GetIsGuestUser"] = true;
    EXPECT_TRUE(Facade().GetIsGuestUser());
    Facade().OpenWebView("https://help");
    EXPECT_THAT(OpenedUrls, ElementsAre("https://help"));

    // Both are asked for before a frame runs: one ends with error 1002, and the other is shown.
    ShowAd();
    ShowAd();
    RunFrames(1);
    EXPECT_THAT(AdResults, ElementsAre("error 1002", "show True"));
}

TEST_F(Sdk, APriceIsSentInWholeHundredthsAsItIsWritten) {
    // Digits beyond the hundredths are cut, not rounded: 0.999 gives 99. Multiplying and cutting
    // would not do either, as 19.99 * 100 is 1998.9999999999998 in a double and would give 1998
    // instead of 1999.
    for (const auto& [amount, hundredths] :
         {std::pair{19.99, 1999}, {0.999, 99}, {0.29, 29}, {1.005, 100}, {-4.35, -435}}) {
        Facade().SdkPay({.Amount = amount});
        EXPECT_EQ(ParseJson(HostCalls("unityPay").back())["orderAmount"], hundredths) << amount;
    }
}

TEST_F(Sdk, NuskLeavesAdvertsAndPagesToItsHost) {
    UseNusk(R"({"channelId": "n", "subChannelId": "sub"})");
    EXPECT_EQ(GameEntry::BuiltinData->ServerUrl, "http://test.invalid");
    EXPECT_EQ(Facade().GetChannelName(), "n");
    EXPECT_EQ(Facade().GetKeyMapValue("SubChannelId"), "sub");
    Facade().OpenWebView("https://help");
    EXPECT_THAT(HostCalls("unityOpenWebView"), ElementsAre("https://help"));
    Facade().SdkPay(Order);
    EXPECT_EQ(ParseJson(HostCalls("unityPay").at(0)).size(), 8u);

    ShowAd();
    RunFrames(1);
    EXPECT_THAT(HostCalls("unityShowAd"), ElementsAre(R"({"adId":"video"})"));
    // Types 0 and 1 report a show as true or false, 2 an error and 5 a step, the last two with the
    // code. The message without a code adds nothing, though its type is 0.
    for (const int type : {0, 1, 2, 5}) {
        HostSays("OnSdkShowAdCallback", Format(R"({{"callbackType": {0}, "callbackCode": 3}})", type));
    }
    HostSays("OnSdkShowAdCallback", R"({"callbackType": 0})");
    EXPECT_THAT(AdResults, ElementsAre("show True", "show False", "error 3", "step 3"));
}

TEST_F(Sdk, NuskOnTheIntranetLogsInLocallyAndMakesTestDeposits) {
    // One flag is a bool and the other a string; both count as true.
    UseNusk(R"({"isIntra": true, "isLocalLogin": "true"})");
    Facade().SdkLogin();
    EXPECT_THAT(TakeScriptCalls(), ElementsAre("ShowAccountLayer"));
    EXPECT_THAT(HostCalls("unityLogin"), IsEmpty());
    EXPECT_TRUE(Facade().IsDebugMode());

    // The local login stops at the account layer without asking the host. LocalLoginNext goes on
    // with the account set here and stores it.
    GameEntry::ServerData->Account = "chosen";
    Facade().LocalLoginNext();
    RunFrames(1);
    EXPECT_EQ(GameEntry::ServerData->Account, "chosen");
    EXPECT_EQ(GameEntry::Setting->GetString("LocalAccount"), "chosen");

    Facade().SdkPay(Order);
    HostSays("OnSdkPaySuccess");
    EXPECT_EQ(AwaitDeposit(), "deposit_id=4&server_id=2&uin=9&serial_no=n1&currency_code=USD&currency_amount=6");
    // The first success used up the order, so a second one makes no deposit. Clearing the log
    // tells the two apart.
    Logs.Lines.clear();
    HostSays("OnSdkPaySuccess");
    EXPECT_FALSE(Logs.Contains("发起测试充值请求"));
}

TEST_F(Sdk, TheNormalHandlerNeedsNoHost) {
    // Drops the calls made during the launch, so that the last line can show that this handler
    // makes none.
    Activity().Calls.clear();
    UseNormal();
    EXPECT_TRUE(Facade().AllowLaunch());
    EXPECT_EQ(Facade().GetChannelName(), "plain");
    EXPECT_EQ(Facade().SdkCallFunction("rate", nullptr), "");
    Facade().SdkLogin();
    Facade().OnSdkLoginSuccess(R"({"account": "ann", "token": "t"})");
    Facade().SdkLogout();
    ShowAd();
    EXPECT_THAT(TakeScriptCalls(), ElementsAre("ShowAccountLayer", "RequestGroupList", "OnLogout"));
    EXPECT_EQ(GameEntry::ServerData->Token, "t");
    EXPECT_THAT(AdResults, ElementsAre("show True"));

    Facade().SdkPay(Order);
    EXPECT_FALSE(Logs.Contains("发起测试充值请求")) << "this is not the intranet";
    // The address is looked at when a payment is made, not when the handler is, so the same
    // handler now makes deposits.
    GameEntry::BuiltinData->ServerUrl = Settings.Sdk.IntranetServerUrl;
    Facade().SdkPay({.Amount = 19.99});
    EXPECT_THAT(AwaitDeposit(), testing::EndsWith("currency_amount=19.99"));
    EXPECT_THAT(Activity().Calls, IsEmpty());
}

TEST_F(Sdk, WithoutAnIntranetHostNoServerIsTheIntranet) {
    Settings.Sdk.IntranetHost = "";
    LaunchToScript();
    EXPECT_FALSE(Facade().IsIntraWeb());
}

TEST_F(Sdk, TheNormalHandlerPreviewsAShareUntilItIsDismissed) {
    UseNormal();
    const ShareInfo share{
        .Title = "Look", .ExtraData = "x", .Type = ShareDataType::ScreenShot, .Data = "5|10.9|20|100|50"};
    // Without the package the share reports success at once, with a time of 0. With it, success
    // waits for the click and reports the 1500 milliseconds that the preview was up.
    Facade().SdkShare(share);
    EXPECT_THAT(TakeScriptCalls(), ElementsAre("OnShareSuccess x 0 false")) << "there is no preview to show";

    App->Ui.Packages.Add("Common", R"({"Widgets": {"TestWxShare": {"Children": [
        {"Type": "Shape", "Name": "rect"}, {"Type": "Loader", "Name": "image"}, {"Type": "Text", "Name": "title"},
        {"Type": "Shape", "Name": "mask", "Width": 500, "Height": 500}]}}})");
    Facade().SdkShare(share);
    WidgetGroup& preview = *LayersWith("mask").at(0);
    EXPECT_EQ(preview.GetChild("rect").RootBounds(), (Rect{10, 20, 100, 50}));
    EXPECT_EQ(preview.GetChild("title").Text(), "Look");
    EXPECT_FALSE(preview.GetChild("image").Visible);

    Backend.WallClock += std::chrono::milliseconds(1500);
    Click(preview.GetChild("mask"));
    EXPECT_THAT(TakeScriptCalls(), ElementsAre("OnShareSuccess x 1500 false"));
    EXPECT_THAT(LayersWith("mask"), IsEmpty());
}

TEST_F(Sdk, AScreenShotKeepsToItsAnchor) {
    const auto rectOf = [](const std::string& data) {
        return SdkBridge::TryGetShareRect({.Type = ShareDataType::ScreenShot, .Data = data});
    };
    // The design is 1080 x 1920. At 1440 x 1920 the UI is 360 units wider: anchor 4 moves x by all
    // of it (10 + 360 = 370), 2 by half (190) and 7 not at all. At 540 x 1200 the UI measures 1080
    // x 2400, so it is 480 taller: anchor 8 moves y by all of it (500), 3 by half (260) and 9 not
    // at all.
    const struct {
        ScreenInfo Screen;
        int Anchor;
        Vector2 Position;
    } cases[] = {
        {{1440, 1920}, 4, {370, 20}}, {{1440, 1920}, 2, {190, 20}}, {{1440, 1920}, 7, {10, 20}},
        {{540, 1200}, 3, {10, 260}},  {{540, 1200}, 8, {10, 500}},  {{540, 1200}, 9, {10, 20}},
    };
    for (const auto& [screen, anchor, position] : cases) {
        Backend.ScreenFacts = screen;
        Launch();
        EXPECT_EQ(rectOf(Format("{0}|10|20|100|50", anchor)), (Rect{position.x, position.y, 100, 50})) << anchor;
    }
    // Too few fields, or one that is no number, give no rectangle and an error that quotes the
    // text.
    EXPECT_EQ(rectOf("1|2|3"), std::nullopt);
    EXPECT_EQ(rectOf("1|2|3|4|x"), std::nullopt);
    EXPECT_THAT(Errors(), ElementsAre("分享截屏错误： 1|2|3", "分享截屏错误： 1|2|3|4|x"));
}

TEST_F(Sdk, TouchEndsSurviveChangesDuringTheWalk) {
    std::vector<std::shared_ptr<Widget>> widgets;
    SdkBridge::TouchEndCallbacks events;
    std::vector<int> called;
    for (int index = 0; index < 5; ++index) {
        widgets.push_back(std::make_shared<Widget>());
        widgets.back()->SetSize({10, 10});
        events.Add(widgets.back(), [&, index] {
            called.push_back(index);
            // Removes widget 1 while the list is being walked, so its callback must not run
            // although it was there at the start.
            events.Remove(widgets[1]);
        });
    }
    widgets[2]->Visible = false;
    widgets[3]->Dispose();
    SdkBridge::CheckTouchObjectEnd(events, 10.5f, 0);
    // 10 is still inside a widget of size 10, and 10.5 is not. The hidden and the disposed one are
    // passed over, but only the disposed one leaves the list, so 0, 2 and 4 remain.
    SdkBridge::CheckTouchObjectEnd(events, 10, 10);
    EXPECT_THAT(called, ElementsAre(0, 4));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(Sdk, AMadeUpDeviceIdLastsFromOneStartToTheNext) {
    const std::string id = Facade().GetDeviceId();
    EXPECT_THAT(id, testing::MatchesRegex("c-?[0-9]+-[0-9]+"));
    // An id made from the clock would differ an hour later, so the second start has to use the
    // stored one.
    Backend.WallClock += std::chrono::hours(1);
    Launch();
    EXPECT_EQ(Facade().GetDeviceId(), id);
}

TEST_F(Sdk, QualityIsClampedAndStored) {
    // 0 is ignored and stores nothing, while -5 and 7 are brought into the range 1 to 3. The
    // engine counts its levels from 0, hence level - 1.
    Facade().SetGameQuality(0);
    EXPECT_FALSE(GameEntry::Setting->HasSetting(Constant::Setting::QualityLevel));
    EXPECT_FALSE(Facade().CheckIsLowQuality());
    for (const auto& [asked, level] : {std::pair{-5, 1}, {7, 3}, {2, 2}}) {
        Facade().SetGameQuality(asked);
        EXPECT_EQ(GameEntry::Setting->GetInt(Constant::Setting::QualityLevel), level);
        EXPECT_EQ(App->Engine.QualityLevel, level - 1);
        EXPECT_EQ(Facade().CheckIsLowQuality(), level < 3);
    }
}

}  // namespace
}  // namespace tavro
