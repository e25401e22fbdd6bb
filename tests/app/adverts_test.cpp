#include "app/sdk/app_lovin_component.h"
#include "app/shell_fixture.h"

namespace tavro {
namespace {

/// The channel never answers, so that the start-up leaves the adverts to the test.
struct RewardedAdverts : ShellTest {
    void Start() {
        Settings.Adverts.AutoInitialize = false;
        Assemble();
        Activity().Answers.clear();
        App->Start();
    }
    void StartLoaded() {
        Start();
        Component().Initialize();
        RunFrames(2);
    }
    static AppLovinComponent& Component() { return *GameEntry::AppLovin; }

    bool Show() {
        return Component().ShowRewardedAd({.Reward = [this](bool) { Heard.push_back("reward"); },
                                           .Closed = [this] { Heard.push_back("closed"); },
                                           .Failure = [this](int32_t code) { Heard.push_back(ToText(code)); }});
    }

    /// From the failure of the load that is under way to the start of the next.
    int SecondsUntilNextLoad() {
        // A frame of no length delivers the failure without using up any of the delay.
        RunFrames(1, 0);
        const int32_t loads = Adverts().LoadCount;
        int quarters = 0;
        // Time moves in quarter seconds, so 8 steps make a delay of 2. The limit of 1000 ends the
        // loop after 250 seconds if no load ever starts.
        for (; Adverts().LoadCount == loads && quarters < 1000; ++quarters) RunFrames(1, 0.25f);
        return quarters / 4;
    }

    Texts Heard;
};

TEST_F(RewardedAdverts, EveryCallerIsToldOnceOfTheInitialisation) {
    Start();
    // Showing before the initialisation fails with the "1001" that heads the list below.
    EXPECT_FALSE(Show());
    EXPECT_EQ(Adverts().LoadCount, 0);

    Component().SetPrivacySettings(false, true);
    Component().Initialize([&] { Heard.push_back("first"); });
    Component().Initialize([&] { Heard.push_back("second"); });
    RunFrames(3);
    // No frame runs after this call, so a caller that comes late has to be told at once.
    Component().Initialize([&] { Heard.push_back("late"); });
    EXPECT_THAT(Heard, ElementsAre("1001", "first", "second", "late"));
    EXPECT_THAT(Adverts().AdUnitIds, ElementsAre("rewarded"));
    EXPECT_TRUE(Adverts().HasUserConsent);
    EXPECT_FALSE(Adverts().DoNotSell);
    EXPECT_EQ(Adverts().LoadCount, 1);
}

// A unit id of one space counts as not configured. The second attempt shows that a failure is
// reported, and logged, each time and not just the first.
TEST_F(RewardedAdverts, ABlankUnitIdFailsEachInitialisation) {
    Settings.Adverts.RewardedAdUnitId = " ";
    Start();
    for (int attempt = 0; attempt < 2; ++attempt) {
        Component().Initialize([] { FAIL(); }, [&](const std::string& error) { Heard.push_back(error); });
    }
    EXPECT_EQ(Heard, Texts(2, "MAX 激励广告单元 ID 未配置。"));
    EXPECT_EQ(Errors(), Heard);
}

TEST_F(RewardedAdverts, FailedLoadsBackOffUpToALimitUntilOneSucceeds) {
    Start();
    Adverts().LoadsFail = true;
    Component().Initialize();
    RunFrames(1, 0);
    for (const int delay : {2, 4, 8, 16, 32, 64, 64}) EXPECT_EQ(SecondsUntilNextLoad(), delay);
    // Doubling once for each of these failures would overflow even 64 bits, so the delay has to
    // hold at its limit however long the run gets.
    for (int failure = 0; failure < 70; ++failure) Adverts().AdLoadFailed.Raise("rewarded", "none");
    EXPECT_EQ(SecondsUntilNextLoad(), 64);

    Adverts().LoadsFail = false;
    RunFrames(1, 0);
    // Loads fail again only after one advert has arrived. Showing it starts the next load, whose
    // failure waits 2 seconds: the success has reset the delay.
    Adverts().LoadsFail = true;
    ASSERT_TRUE(Show());
    RunFrames(1, 0);
    EXPECT_EQ(SecondsUntilNextLoad(), 2);
}

TEST_F(RewardedAdverts, EachOutcomeReachesItsCallbacksAndTheNextAdvertLoads) {
    using enum DesktopAdverts::Outcome;
    StartLoaded();
    for (const auto& [outcome, heard] : {std::pair{Watched, Texts{"1002", "reward", "closed"}},
                                         {Skipped, {"1002", "closed"}},
                                         {DisplayFailed, {"1002", "1003"}}}) {
        Heard.clear();
        Adverts().ShowOutcome = outcome;
        EXPECT_TRUE(Show());
        // A second request while the advert is showing is refused with "1002", which is why each
        // list starts with it.
        EXPECT_FALSE(Show());
        // Were the unit id not checked, this event would close the advert early or add a "closed"
        // to the list.
        Adverts().AdHidden.Raise("another unit");
        // These frames also load the next advert, without which `Show` would fail in the next
        // round.
        RunFrames(2);
        EXPECT_EQ(Heard, heard);
    }
}

TEST_F(RewardedAdverts, AnErrorInTheRewardDoesNotLeaveTheAdvertShowing) {
    StartLoaded();
    // The other callbacks are left empty. The error has to end up in the log, and the next advert
    // still has to become ready.
    Component().ShowRewardedAd({.Reward = [](bool) { throw Error("oops"); }});
    RunFrames(2);
    EXPECT_THAT(Errors(), ElementsAre("oops"));
    EXPECT_TRUE(Component().IsRewardedAdReady());
}

}  // namespace
}  // namespace tavro
