/*
 * Runs fights against the view service and checks whether each of its calls takes effect at once,
 * later in the tick, or not at all. The fixture fills the plan and launches; a test then starts a
 * fight, calls the service, and runs frames or ticks before it looks at entities, events, script
 * calls or voices. Where events are counted, the listener is created after the start, so it hears
 * only what happens from then on. The first test needs no fight and asks the service directly.
 */
#include <gmock/gmock.h>

#include "app/screen/camera_component.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/prop_entity.h"
#include "fight/systems/enemy_system.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/engine/drawing/camera.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/fight_events.h"
#include "presentation/services/anim_services.h"
#include "presentation/services/view_service.h"
#include "support/client/shown_fight.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The enemy has its prefab and is listed in a level block before Launch runs. A test that changes
// the plan further does so ahead of Start.
struct ViewService : testing::Test, ShownFight {
    ViewService() {
        Plan.GetRow<EnemyInfo>(TestFight::EnemyId).PrefabName = "bat";
        Plan.Level.BlockList[0].EnemyList.push_back({.EnemyId = TestFight::EnemyId});
        Launch();
    }

    IViewService& Service() const { return *World().ViewService; }
    // Returns the last enemy of the list as the new one, which holds only while CreateEnemy adds a
    // single enemy and puts it at the end.
    EnemyEntity& SpawnEnemy() const {
        World().EnemySystem->CreateEnemy({.EnemyId = TestFight::EnemyId});
        const auto& enemies = World().GameStateService->GetEntities<EnemyEntity>();
        return *enemies[enemies.size() - 1];
    }

    // An entity that is still loading counts as having a view, so a check does not depend on how
    // soon the prefab arrives.
    static bool HasView(int32_t id) {
        return GameEntry::Entity->HasEntity(id) || GameEntry::Entity->IsLoadingEntity(id);
    }
};

// Ids fall from 999 to 801 while the places rise, so the order can only come from the sequence of
// asking. Place 99 gets 99, place 100 goes on with 2, and place 198 gets 1.
TEST(EnemyDrawOrder, GoesByFirstAskingAndWrapsPastOne) {
    UnityViewService service;
    std::map<int32_t, int32_t> orderByPlace;
    for (int32_t place = 1; place <= 199; ++place) orderByPlace[place] = service.GetEnemyExtraOrder(1000 - place);

    for (const auto& [place, order] : {std::pair(1, 1), {99, 99}, {100, 2}, {197, 99}, {198, 1}, {199, 2}}) {
        EXPECT_EQ(orderByPlace[place], order) << place;
    }
    // Id 998 was the second to ask. A new number would be 3, after the 2 of place 199, so 2 shows
    // that an id keeps its order.
    EXPECT_EQ(service.GetEnemyExtraOrder(998), 2);
}

TEST_F(ViewService, ShowsOneViewForEachEntityThatOutlastsItsFrame) {
    Start();
    RunFrames(3, 0);
    const HeardEvents<EntityShownEvent> shown;
    EnemyEntity& lasting = SpawnEnemy();
    Service().RequestAddView(lasting);
    // Destroyed in the frame of its creation, this enemy must get no view, which is why one event
    // is expected below and not two.
    SpawnEnemy().DoDestroy();
    EXPECT_FALSE(HasView(lasting.EntityId));

    RunTicks(2);
    // A repeated request for an entity that is already shown must not raise a second event.
    Service().RequestAddView(lasting);
    RunTicks(2);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].EntityId, lasting.EntityId);

    lasting.DoDestroy();
    EXPECT_FALSE(HasView(lasting.EntityId));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ViewService, ADialogOrVideoPausesTheFightUntilAnyIsClosed) {
    Start();
    Service().EnterGuide(3);
    EXPECT_FALSE(Fight().IsGamePause());
    Service().ShowDialog(7);
    Service().PlayVideo(8);
    EXPECT_THAT(ScriptCalls(), ElementsAre("EnterFightGuide 3", "ShowDialog 7", "PlayFullScreenVideo 8"));
    RunTicks(2);
    EXPECT_EQ(World().Tick, 0);

    // Dialog and video both paused the fight, yet one resume is enough: pauses are not counted.
    Resume();
    RunTicks(2);
    EXPECT_EQ(World().Tick, 2);
}

TEST_F(ViewService, ADialogOfAnEarlierFightDoesNotResumeTheNext) {
    Start();
    const auto earlier = Fight().GameLogic;
    Service().ShowDialog(7);
    Fight().ShutdownFight();
    Start();
    // This pause belongs to the second fight and has no dialog behind it, so closing the dialog of
    // the first must leave it in place.
    Fight().SetGamePause(true);

    Resume();
    EXPECT_TRUE(Fight().IsGamePause());
}

TEST_F(ViewService, NothingInterruptsAMultiplayerFight) {
    Plan.Settings.FightMode = FightMode::Multi;
    Start();
    // The result is dropped on purpose: reading takes the calls out, so those made during the
    // start do not spoil the later check.
    ScriptCalls();
    Service().EnterGuide(3);
    Service().ShowDialog(7);
    Service().PlayVideo(8);
    EXPECT_THAT(ScriptCalls(), IsEmpty());
    EXPECT_FALSE(Fight().IsGamePause());
}

TEST_F(ViewService, AFastForwardHoldsBackWhatWouldOnlyFlashPast) {
    Start();
    const HeardEvents<ReleaseAssistSkillEventArgs> assists;
    const HeardEvents<LootPropEventArgs> loot;
    const auto report = [&] {
        Service().ReleaseAssistSkill(5, EntityTeam::A);
        Service().LootProps({}, {}, false);
        Service().EnterGuide(3);
        World().AudioService->PlaySound(FightSoundDefine::Warning);
        World().AudioService->PlaySound(FightSoundDefine::None);
        RunTicks(3);
    };

    Fight().FastForward(30);
    // The three ticks inside the first report also bring the fast forward to its end, so the
    // second report runs at normal speed. Loot is reported both times and carries a flag instead.
    report();
    EXPECT_EQ(assists.size() + ScriptCalls().size() + Backend.Voices.size(), 0);
    report();
    // Two sounds are asked for in each report, but None makes no voice, which leaves one.
    EXPECT_THAT((std::array{assists.size(), ScriptCalls().size(), Backend.Voices.size()}), testing::Each(1));
    ASSERT_EQ(loot.size(), 2);
    EXPECT_TRUE(loot[0].InFastForwarding && !loot[1].InFastForwarding);
}

TEST_F(ViewService, ABossDiesInsideTheTickButAppearsAfterIt) {
    Start();
    const HeardEvents<BossActiveEventArgs> appeared;
    const HeardEvents<BossDieEventArgs> died;
    EnemyEntity& boss = SpawnEnemy();
    Service().BossActive(boss, 4);
    Service().NoticeBossDie(boss);
    EXPECT_EQ(died.size(), 1);
    EXPECT_EQ(appeared.size(), 0);
    RunTicks(1);
    EXPECT_EQ(appeared.size(), 1);
}

TEST_F(ViewService, APreviewDrawsItsActorsIntoATexture) {
    auto services = std::make_shared<AnimServicesContainer>();
    services->GetService<AnimViewService>().RenderTexture = Texture::MakeRenderTarget(8, 8);
    const std::weak_ptr texture = services->GetService<AnimViewService>().RenderTexture;
    const Camera& camera = *GameEntry::Camera->AnimCamera;
    Start(services, /*realFight=*/false);
    EXPECT_TRUE(camera.IsRunning() && camera.Target == texture.lock());

    EnemyEntity& enemy = SpawnEnemy();
    BaseEntity& prop = World().GameStateService->CreateProp();
    BaseEntity& dragon = World().GameStateService->CreateDragon();
    Service().RequestAddView(prop);
    Service().RequestAddView(dragon);
    // Starts the requested views without waiting for a tick. In a preview the prop is passed over.
    Service().ApplyAddView();
    EXPECT_TRUE(HasView(enemy.EntityId) && HasView(dragon.EntityId) && !HasView(prop.EntityId));
    Service().RemoveView(enemy);
    Service().RemoveView(dragon);
    EXPECT_TRUE(!HasView(enemy.EntityId) && HasView(dragon.EntityId));

    Fight().ShutdownFight();
    EXPECT_FALSE(camera.IsRunning());
    EXPECT_FALSE(GameEntry::GameConfig->HasInfo(InfoKind::LevelInfo, TestFight::LevelId));
    RunFrames(1);
    // The test still holds the services container, so the texture can only expire if the service
    // inside it lets go as well.
    EXPECT_TRUE(texture.expired());
}

}  // namespace
}  // namespace tavro
