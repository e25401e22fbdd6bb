/*
 * Checks which prefabs a fight loads before it opens, which it puts off to later frames, and how
 * long config rows stay loaded. The fixture plans five blocks of enemies; a test adjusts that
 * plan, launches the client and then starts the fight. The prefab tests begin to listen between
 * Launch and Start, so that the first TakeFills holds the opening load and each later one holds
 * what the frames since then have added.
 */
#include <gmock/gmock.h>

#include "app/utility/asset_utility.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/fight_events.h"
#include "support/client/shown_fight.h"

namespace tavro {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

struct Loading : testing::Test, ShownFight {
    /// Five blocks, with enemy "e1" in the first, "e2" in the second and so on.
    Loading() {
        Plan.SetUpData.MissionId = 3;
        // The added blocks are copies of the first, so each needs its own enemy appended: index 2
        // gets enemy 13 with prefab "e3".
        Plan.Level.BlockList.resize(5, Plan.Level.BlockList.front());
        for (int32_t block = 0; block < 5; ++block) {
            Plan.AddEnemy(11 + block).PrefabName = Format("e{0}", block + 1);
            Plan.Level.BlockList[block].EnemyList.push_back({.EnemyId = 11 + block});
        }
    }

    /// Gives the first hero a skill that fires a bullet with those boxes.
    void GiveBullet(int32_t id, const std::vector<std::string>& prefabNames) {
        auto& boxes = Plan.AddBullet(id).BoxInfoList;
        for (const std::string& name : prefabNames) boxes.emplace_back().PrefabName = name;
        SkillPartInfo part;
        part.BulletId = id;
        Plan.AddSkill(id, {part});
        Plan.HeroData().AddSkill(id);
    }

    /// The bare names of the prefabs shown to fill the pools since it was last asked.
    static std::vector<std::string> TakeFills(HeardEvents<EntityShownEvent>& shown) {
        std::vector<std::string> names;
        for (const EntityShownEvent& event : shown) {
            // Only negative ids belong to pool fills; whatever the fight itself shows is skipped.
            // The stem drops the folder and the extension, so tests can compare short names.
            if (event.EntityId < 0) names.push_back(std::filesystem::path(event.AssetName).stem());
        }
        shown.clear();
        return names;
    }
};

TEST_F(Loading, PreloadsTheOpeningAndCatchesUpOnTheRestSixAFrame) {
    Plan.GetRow<BackgroundInfo>(1).BgLayerInfoList.resize(2, {.Height = LFloat(2400)});
    Plan.HeroData().HeroSuit = 2;
    // Only one "gun" is expected from these boxes: the repeat adds nothing, and "bullet_empty" is
    // passed over in this mission.
    GiveBullet(1011, {"gun", "bullet_empty", "gun"});
    GiveBullet(1012, {"b1", "b2", "b3", "b4", "bullet_empty"});
    Launch();
    HeardEvents<EntityShownEvent> shown;
    const HeardEvents<LevelLoadProgressEventArgs> progress;

    Start();
    EXPECT_THAT(TakeFills(shown), ElementsAre("background1_1", "background1_2", "background1_1", "background1_2",
                                              "hero_2", "e1", "e2", "gun"));
    RunFrames(1, 0);
    // Four bullets and three enemies were put off. Six fit into a frame, so the first takes b1 to
    // b4 with e3 and e4, and e5 is left for the second.
    EXPECT_THAT(TakeFills(shown), ElementsAre("b1", "b2", "b3", "b4", "e3", "e4"));
    RunFrames(1, 0);
    EXPECT_THAT(TakeFills(shown), ElementsAre("e5"));

    // One event comes for each opening prefab: 4 backgrounds, 1 hero, 2 enemies and 1 bullet make
    // 8. The fourth, at index 3, therefore reports 4 / 8 = 50 percent.
    ASSERT_EQ(progress.size(), 8);
    EXPECT_EQ(progress[3].Progress, 50);
    EXPECT_THAT(Logs.Messages(LogLevel::Info),
                IsSupersetOf({"Load Background count: 4", "Load Enemy Total Count: 2", "Load Enemy Wait Count: 3",
                              "Load Bullet Self Count: 1", "Load Bullet Self Wait Count: 4"}));
    EXPECT_THAT(ScriptCalls(), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Loading, OpposingHeroesAreLoadedFromTheFront) {
    Plan.AddOpponent();
    Launch();
    HeardEvents<EntityShownEvent> shown;
    Start();
    EXPECT_THAT(TakeFills(shown), IsSupersetOf({"hero_0", "hero_0_front"}));
    EXPECT_THAT(Logs.Messages(LogLevel::Info), Contains("Load HeroTeamB Total Count: 1"));
}

TEST_F(Loading, TheSecondMissionOpensWithFourBlocks) {
    Plan.SetUpData.MissionId = 2;
    Launch();
    HeardEvents<EntityShownEvent> shown;
    Start();
    EXPECT_THAT(TakeFills(shown), ElementsAre("hero_0", "e1", "e2", "e3", "e4"));
    EXPECT_THAT(ScriptCalls(), ElementsAre("TrackNewGuideEvent enter_newguide"));
}

TEST_F(Loading, TheFirstMissionPutsOffAllButItsOwnListAndCountsWhatFails) {
    Plan.SetUpData.MissionId = 1;
    Plan.AddHero(0, 1000).HeroSuit = 3;
    // All three bullets belong to the same hero, yet 301 and 302 are expected in the opening,
    // while 1011 has to wait for the next frame.
    GiveBullet(301, {"gun"});
    GiveBullet(302, {"bullet_empty"});
    GiveBullet(1011, {"later"});
    Launch();
    HeardEvents<EntityShownEvent> shown;

    Start();
    const auto opening = TakeFills(shown);
    // One hero, two enemies, one "bullet_empty" and ten copies of "gun" make 14.
    EXPECT_EQ(opening.size(), 14);
    EXPECT_THAT(opening, IsSupersetOf({"hero_3", "e1", "e2", "bullet_empty"}));
    EXPECT_THAT(opening, Contains("gun").Times(10));
    // The content has none of the 80 extras.
    EXPECT_THAT(Errors(), Contains(StartsWith("加载时出现错误：")).Times(80));

    RunFrames(1, 0);
    EXPECT_THAT(TakeFills(shown), ElementsAre("hero_0", "later", "e3", "e4", "e5"));
}

TEST_F(Loading, LoadsARowOnceForAllWhoWait) {
    Plan.AddSkill(77);
    Launch();
    Start();
    IResService& resources = *Fight().GetLogicService<IResService>();
    std::string calls;

    // The callback asks for the same row again while the waiting callbacks are being served. Those
    // requests have to line up behind "b", which was already waiting, hence "abccc". The empty
    // callback between them must be tolerated.
    resources.LoadConfig(InfoKind::SkillInfo, 77, [&] {
        calls += "a";
        for (int more = 0; more < 3; ++more) resources.LoadConfig(InfoKind::SkillInfo, 77, [&] { calls += "c"; });
    });
    resources.LoadConfig(InfoKind::SkillInfo, 77, {});
    resources.LoadConfig(InfoKind::SkillInfo, 77, [&] { calls += "b"; });
    EXPECT_EQ(calls, "");
    RunFrames(2);
    EXPECT_EQ(calls, "abccc");

    // The row is loaded by now, so the callback runs within the call, without a frame in between.
    resources.LoadConfig(InfoKind::SkillInfo, 77, [&] { calls += "!"; });
    EXPECT_EQ(calls, "abccc!");
}

TEST_F(Loading, StallsOnARowThatFails) {
    Plan.HeroData().AddSkill(404);
    Launch();
    Load();
    RunFrames(20);
    EXPECT_FALSE(Fight().IsSimulating());
    EXPECT_THAT(Errors(), Contains("加载配置失败：SkillInfo - 404"));
}

TEST_F(Loading, UnloadsTheRowsAFrameAfterTheFightUnlessAnotherHasStarted) {
    const auto hasRows = [] { return GameEntry::GameConfig->HasInfo(InfoKind::EnemyInfo, 11); };
    Launch();
    Start();
    // The second fight is prepared while the first still runs and starts before any frame has
    // passed, so the unloading that the first shutdown leaves for the next frame must not take
    // rows the second one uses.
    const auto next = Prepare();
    Fight().ShutdownFight();
    next->DoStart();
    Fight().StartFight(next, true);
    RunFrames(5);
    EXPECT_TRUE(hasRows());
    EXPECT_TRUE(Fight().IsSimulating());

    Fight().ShutdownFight();
    EXPECT_TRUE(hasRows());
    RunFrames(1);
    EXPECT_FALSE(hasRows());
}

TEST_F(Loading, AFightKeepsTheRowsThatTheApplicationUnloads) {
    Launch();
    Start();
    IGameConfigService& config = *World().GameConfigService;
    const EnemyInfo* row = config.GetInfoById<EnemyInfo>(11);
    const EnemyAttributeData& attributes = config.GetEnemyAttribute(TestFight::AttributeId);

    // Both the rows and the enemy attributes of the application are replaced under the running
    // fight. Comparing addresses shows that the fight still holds the same objects, not reloaded
    // equals.
    GameEntry::GameConfig->UnloadAllConfig(InfoKind::EnemyInfo);
    Fight().InitEnemyAttribute({});
    EXPECT_EQ(config.GetInfoById<EnemyInfo>(11), row);
    EXPECT_EQ(&config.GetEnemyAttribute(TestFight::AttributeId), &attributes);
    EXPECT_ERROR(config.GetEnemyAttribute(5), DataError, "id 5");
}

}  // namespace
}  // namespace tavro
