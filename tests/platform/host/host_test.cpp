/*
 * Checks the desktop activity and adverts, which answer a call on the next frame rather than
 * inside it, and the function that hands web addresses to an opener program. Each test makes its
 * own framework run, since answers wait until frames are run.
 */
#include "platform/host/host.h"

#include "core/file.h"
#include "platform/host/desktop_adverts.h"
#include "platform/host/url_opener.h"
#include "support/client/framework_run.h"
#include "support/expectations.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(DesktopActivity, AnswersOnTheNextFrameUnlessItIsGone) {
    FrameworkRun run;
    auto& host = run.Framework.Add<Host>(run.Engine);
    std::vector<std::pair<std::string, std::string>> messages;
    const Subscription listening = host.Activity->MessageReceived.Connect(
        [&](const std::string& callback, const std::string& text) { messages.emplace_back(callback, text); });

    host.Activity->Call("unityUpdateStepTime", "{}");
    host.Activity->Call("unityShare", R"({"ExtraData":"7"})");
    EXPECT_TRUE(messages.empty());
    run.RunFrames(1);
    host.Activity->Call("unityInit", std::nullopt);
    // The unityInit call is still waiting for its frame; an answer sent after the activity was
    // gone would show up as a second message.
    host.Activity.reset();
    run.RunFrames(1);
    EXPECT_THAT(messages, ElementsAre(Pair("OnSdkShareSuccess", R"({"ExtraData":"7"})")));
}

TEST(DesktopAdverts, ShowsALoadedAdvertOnce) {
    FrameworkRun run;
    DesktopAdverts adverts(run.Engine.Scheduler);
    std::vector<std::string> events;
    adverts.RewardReceived.Connect([&](auto&) { events.push_back("reward"); }).Detach();
    adverts.AdHidden.Connect([&](auto&) { events.push_back("hidden"); }).Detach();
    adverts.AdDisplayFailed.Connect([&](auto&, auto&) { events.push_back("failed"); }).Detach();

    adverts.LoadRewardedAd("unit");
    EXPECT_FALSE(adverts.IsRewardedAdReady("unit"));
    run.RunFrames(1);
    adverts.ShowRewardedAd("unit", "", "");
    // The first show uses up the one loaded advert, so this one can only fail.
    adverts.ShowRewardedAd("unit", "", "");
    run.RunFrames(1);
    EXPECT_THAT(events, ElementsAre("reward", "hidden", "failed"));
}

TEST(UrlOpener, PassesAWebAddressAsOneArgumentAndRefusesOthers) {
    const LogCapture log;
    const TemporaryFolder folder;
    const std::string opener = folder / "opener";
    // Ends each argument with a bar, so an address split at its space would give more than the one
    // bar at the end. The move puts the file in place whole, so the wait below cannot lead to
    // reading half of it.
    WriteFile(opener, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.arguments\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    for (const char* address : {"file:///etc/passwd", "--help", ""}) EXPECT_FALSE(OpenInBrowser(address, opener));
    ASSERT_TRUE(OpenInBrowser("https://host/a b;$(c)&d", opener));
    ASSERT_TRUE(FrameworkRun().RunUntil([&] { return std::filesystem::exists(opener + ".arguments"); }));
    EXPECT_EQ(ReadFile(opener + ".arguments", MostTestFileBytes), "https://host/a b;$(c)&d|");
}

}  // namespace
}  // namespace tavro
