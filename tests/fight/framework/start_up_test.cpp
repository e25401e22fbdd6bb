/*
 * Checks what has to be in place before a fight can run: the registered services, the settings
 * applied at the start, the loading progress and the configuration rows. Where a start fails, the
 * tests also check that the game logic can still be destroyed. LoadResources plays the part of the
 * resource loader, and the last resource it reports is what starts a fight on its own.
 */
#include "support/log_capture.h"
#include "support/test_fight.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ServiceContainer, AReplacementKeepsItsPlace) {
    TestFight fight;
    std::vector<std::string_view> names;
    for (const IService* service : fight.Services->GetAllServices()) names.push_back(service->ClassName());
    EXPECT_THAT(names, ElementsAre("RandomService", "ConstStateService", "SimulatorService", "IdService",
                                   "GameStateService", "GameInputService", "LoadingService", "PureNetworkService",
                                   "PureConfigService", "PureViewService", "PureResService", "PureAudioService"));

    const auto other = std::make_shared<RandomService>();
    // Without permission to replace, the registered service stays and the new one is not attached
    // to the container. With it, the new one takes the old one's place at the front instead of
    // going to the end.
    fight.Services->RegisterService(other, false);
    EXPECT_NE(&fight.Random(), other.get());
    EXPECT_EQ(other->ServiceContainer, nullptr);
    fight.Services->RegisterService(other, true);
    EXPECT_EQ(fight.Services->GetAllServices().front(), other.get());
}

TEST(GameLogic, CannotStartWithoutEveryService) {
    GameLogic logic;
    // The failed DoAwake leaves the logic unusable: starting and updating are refused, but
    // destroying must still work so that a caller can clean up.
    EXPECT_ERROR(logic.DoAwake(std::make_shared<BaseGameServicesContainer>()), OutOfRangeError, "IResService");
    EXPECT_THROW(logic.DoStart(), InvalidOperationError);
    EXPECT_THROW(logic.DoUpdate(1), InvalidOperationError);
    EXPECT_NO_THROW(logic.DoDestroy());
}

TEST(GameLogic, RefusesATickLengthThatIsNotPositive) {
    for (int32_t tickLength : {0, -30}) {
        TestFight fight;
        fight.Settings.UpdateDeltaTime = tickLength;
        EXPECT_ERROR(fight.Start(), ArgumentError, "tick length");
        // The start broke off halfway, and the teardown has to cope with what had been set up by
        // then.
        EXPECT_NO_THROW(fight.Logic.DoDestroy());
    }
}

TEST(ConstState, AppliesTheSettingsAtStart) {
    TestFight unseeded;
    unseeded.Load();
    // The first draws are pinned, once with the seed left at its default and once with a given
    // one, so a change to the generator or to how it is seeded shows here.
    EXPECT_EQ(unseeded.Random().Next(), 16838U);
    EXPECT_EQ(unseeded.Settings.UpdateDeltaTimeFloat, 0.03F);
    // Loot is off in an ordinary fight and switched on by IsTestFight below, though neither fight
    // sets EnableLoot itself.
    EXPECT_FALSE(unseeded.SetUpData.EnableLoot);

    TestFight seeded;
    seeded.SetUpData.RandomSeed = 12345;
    seeded.Settings.IsTestFight = true;
    seeded.Load();
    EXPECT_EQ(seeded.Random().Next(), 207868892U);
    EXPECT_TRUE(seeded.SetUpData.EnableLoot);
}

TEST(ConstState, FindsPlayersAcrossTeams) {
    TestFight fight;
    fight.AddPlayer(0);
    FightPlayer& opponent = fight.AddPlayer(1);

    // Player indices run on across teams: two players in team 0 make the opponent index 2. The
    // addresses match, so the list is handed out and not copied.
    EXPECT_EQ(&fight.Settings.GetRuleList(2), &*opponent.RuleList);
    // An index past the last player gives an empty list, and a team that does not exist counts no
    // players, but a negative team is an error.
    EXPECT_THAT(fight.Settings.GetRuleList(3), IsEmpty());
    EXPECT_EQ(fight.Settings.GetPlayerCountInTeam(0), 2);
    EXPECT_EQ(fight.Settings.GetPlayerCountInTeam(2), 0);
    EXPECT_THROW(fight.Settings.GetPlayerCountInTeam(-1), OutOfRangeError);
}

/// Loads the fight and reports `loaded` of `total` resources.
void LoadResources(TestFight& fight, int32_t loaded, int32_t total) {
    auto& loading = fight.Services->GetService<LoadingService>();
    // The hooks are set before loading begins, so that no call is missed. They hold a reference to
    // the fight, which must outlive the loading.
    loading.Hooks = {
        .TrackNewGuideEvent = [&fight](const std::string& step) { fight.Calls.Note("Guide", step); },
        .UpdateStepTime = [&fight](int32_t id, const std::string&) { fight.Calls.Note("StepTime", id); },
    };
    fight.Load();
    // The total must be known before the first resource is reported, since progress is measured
    // against it.
    loading.SetTotalResCount(total);
    for (int32_t i = 0; i < loaded; ++i) loading.AddResProgress();
}

TEST(Loading, TheLastResourceStartsAClientFight) {
    TestFight fight;
    fight.SetUpData.MissionId = 2;
    LoadResources(fight, 3, 3);

    // Starting the fight also asks for views, which are dropped here to leave the order of the
    // loading steps.
    std::erase_if(fight.Calls.All, [](const std::string& call) { return call.starts_with("RequestAddView"); });
    // The shares are cut down to whole percents, 33 and 66. The simulation starts before the final
    // 100 is reported.
    EXPECT_THAT(fight.Calls.All, ElementsAre("LoadProgress(33)", "LoadProgress(66)", "Guide(enter_newguide)",
                                             "StepTime(15)", "StartSimulate()", "LoadProgress(100)"));
    EXPECT_FALSE(fight.Services->GetService<ILoadingService>().IsLoading);
}

TEST(Loading, CountsInSinglePrecisionAndNeverFinishesWithoutATotal) {
    TestFight fight;
    LoadResources(fight, 53, 100);
    // 53 / 100 in single precision is slightly below 0.53, so times 100 it is cut down to 52.
    // Double precision would give 53.
    EXPECT_EQ(fight.Calls.All.back(), "LoadProgress(52)");

    TestFight withoutTotal;
    LoadResources(withoutTotal, 1, 0);
    // With a total of 0 the progress stays 0 instead of dividing by zero, and no number of
    // resources starts the fight.
    EXPECT_THAT(withoutTotal.Calls.All, ElementsAre("LoadProgress(0)"));
}

TEST(Loading, MultiWaitsForTheServerUnlessReconnecting) {
    TestFight fight;
    fight.Settings.FightMode = FightMode::Multi;
    LoadResources(fight, 1, 1);
    // The client tells the server that it is ready and does not start by itself.
    EXPECT_THAT(fight.Calls.All, ElementsAre("SendLoadingProgress(100)", "LoadProgress(100)"));

    TestFight reconnecting;
    reconnecting.Settings.FightMode = FightMode::Multi;
    reconnecting.Settings.IsReconnectMode = true;
    LoadResources(reconnecting, 1, 1);
    EXPECT_TRUE(reconnecting.Simulator().IsSimulating);
    EXPECT_THAT(reconnecting.Calls.Of("Guide"), IsEmpty());
    // A reconnecting client starts at once, and loading stops at 50 because the frames it missed
    // still have to be caught up.
    EXPECT_EQ(reconnecting.Calls.All.back(), "LoadProgress(50)");
}

TEST(PureConfig, ServesRowsAndNamesWhatIsMissing) {
    const TestFight content;
    PureConfigService config(std::make_shared<PureConfig>(content.Content));
    const LogCapture log;

    // Rows are looked up by type and id together: id 1 exists as a level but not as a skill. This
    // lookup logs a miss and returns null, while the Require and Get calls below throw.
    EXPECT_EQ(config.GetInfoById<LevelInfo>(TestFight::LevelId), &content.Level);
    EXPECT_EQ(config.GetInfoById<SkillInfo>(TestFight::LevelId), nullptr);
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("没有找到id:1的SkillInfo配置"));
    EXPECT_ERROR(config.RequireInfo<BulletInfo>(7), DataError, "BulletInfo with id 7");
    EXPECT_ERROR(config.GetAssistHero(8), DataError, "assist hero with id 8");
    EXPECT_ERROR(config.GetEnemyAttribute(9), DataError, "template with id 9");
}

TEST(PureConfig, TwoRowsWithOneIdStopEveryStart) {
    TestFight content;
    content.AddEnemy(TestFight::EnemyId);
    const auto config = std::make_shared<PureConfig>(content.Content);

    // Both attempts share one config, so the second shows that a failed check is not remembered as
    // done.
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        GameLogic logic;
        logic.DoAwake(std::make_shared<PureServicesContainer>(config));
        EXPECT_ERROR(logic.DoStart(), DataError, "two EnemyInfo with id 1");
    }
}

}  // namespace
}  // namespace tavro
