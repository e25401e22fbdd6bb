/*
 * Runs entities through their whole life in a test fight: filed by the store, started and updated
 * with their components, destroyed, and at last freed. Destroying and freeing are separate steps:
 * a destroyed entity leaves the store's lists at once, but its memory waits for a later tick and
 * for the last Ref to go. Most checks compare the calls recorded in fight.Calls, the captured log,
 * or a weak pointer to the service container. Other tests cover the hash, the hostile and friendly
 * lookups and the limit on live entities.
 */
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/background_entity.h"
#include "fight/entities/camera_entity.h"
#include "fight/entities/components/c_mover.h"
#include "fight/framework/procedure_system.h"
#include "fight/systems/level_system.h"
#include "support/log_capture.h"
#include "support/test_fight.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(EntityStore, FilesByClassAndIdAndKeepsCreationOrder) {
    TestFight fight;
    fight.Load();
    IGameStateService& store = fight.Store();
    // Taken before any camera exists, and read again after the changes, so the reference has to
    // follow the live list.
    const auto& cameras = store.GetEntities<CameraEntity>();
    CameraEntity& first = store.CreateCamera();
    BackgroundEntity& background = store.CreateBackground();
    CameraEntity& second = store.CreateCamera();
    CameraEntity& third = store.CreateCamera();
    // Ids run from 1 across all classes: camera 1, background 2, then cameras 3 and 4.
    EXPECT_EQ(store.GetEntity(2), &background);
    EXPECT_EQ(third.EntityId, 4);

    const LogCapture log;
    store.DestroyEntity(second);
    // Destroying the same entity twice is quiet. Its fields can still be read below, because no
    // tick has passed to free it.
    store.DestroyEntity(second);
    EXPECT_THAT(Snapshot(cameras), ElementsAre(&first, &third));
    EXPECT_EQ(store.GetEntity(second.EntityId), nullptr);
    EXPECT_THAT(log.Lines, IsEmpty());

    // This entity was never created by the store, which is what the error is for.
    BaseEntity stranger;
    store.DestroyEntity(stranger);
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("Try remove a deleted EntityTavroClient.BaseEntity"));
}

// Entities 1, 2 and 3 take three slots in turn. Freeing the first and then the second makes entity
// 4 refill the second slot and entity 5 the first, so the slots hold 5, 4, 3 when Reset walks
// them.
TEST(EntityStore, ResetGoesInSlotOrderWithTheLastFreedSlotRefilledFirst) {
    TestFight fight;
    fight.Load();
    const auto create = [&]() -> BaseEntity& {
        BaseEntity& entity = fight.Store().CreateBackground();
        // Gives each entity a view, so that Reset leaves a RemoveView call with the entity's id as
        // a trace of its order.
        entity.HasView = true;
        entity.World->InitReference(*fight.Services);
        return entity;
    };
    BaseEntity& first = create();
    BaseEntity& second = create();
    create();
    fight.Store().DestroyEntity(first);
    fight.Store().DestroyEntity(second);
    create();
    create();

    fight.Store().Reset();
    EXPECT_THAT(fight.Calls.All, ElementsAre("RemoveView(5)", "RemoveView(4)", "RemoveView(3)"));
    EXPECT_TRUE(fight.Store().GetEntities<BackgroundEntity>().empty());
}

TEST(EntityStore, HashesAssistCastersWithoutDumpingThemAndIgnoresCompanions) {
    TestFight fight;
    fight.Load();
    IGameStateService& store = fight.Store();
    const auto hash = [&] {
        int32_t idx = 0;
        return store.GetHash(idx);
    };
    const auto dump = [&] {
        std::string text;
        store.DumpStr(text, "");
        return text;
    };
    const std::string emptyDump = dump();

    store.CreateDragon();
    store.CreateWingman();
    // The dragon and the wingman leave the hash at 1, the value it has with no assist caster.
    EXPECT_EQ(hash(), 1);

    int32_t idx = 0;
    // GetHash moves idx forward, so the primer used below is the one at the index where the
    // caster's own hashing stopped.
    const int32_t casterHash = store.CreateAssistSkiller().GetHash(idx);
    EXPECT_EQ(hash(), 1 + casterHash * PrimerLUT::GetPrimer(idx));
    EXPECT_EQ(dump(), emptyDump);
}

TEST(Ownership, ADestroyedEntityIsFreedBetweenTicksOnceNothingPinsIt) {
    TestFight fight;
    fight.Start();
    GameStateService& store = *fight.Logic.GameStateService;
    Ref<BaseEntity> pinned = &store.CreateBackground();
    pinned->DoDestroy();
    store.CreateBackground().DoDestroy();
    // Both are destroyed, yet neither is freed before a tick, whether pinned or not.
    EXPECT_EQ(store.UnfreedCount(), 2U);

    // The pin moves to a second Ref before the first lets go, so the count of pins never reaches
    // zero here.
    Ref<BaseEntity> copy = pinned;
    pinned = nullptr;
    fight.Step();
    EXPECT_EQ(store.UnfreedCount(), 1U);
    EXPECT_TRUE(copy->IsDestroyed);

    copy = nullptr;
    fight.Step();
    EXPECT_EQ(store.UnfreedCount(), 0U);
}

// The handle is declared outside the inner scope and outlives the TestFight. Through it the other
// enemy, the world and the level data must all stay readable.
TEST(Ownership, ASharedEntityKeepsItsFightUntilItIsLetGo) {
    std::shared_ptr<EnemyEntity> handle;
    std::weak_ptr<ServiceContainer> memory;
    {
        TestFight fight;
        fight.Start();
        EnemyEntity& first = fight.SpawnEnemy();
        EnemyEntity& second = fight.SpawnEnemy();
        // The enemies point at each other. The last check would fail if this ring could keep the
        // fight's memory by itself.
        first.FollowEnemy = &second;
        second.FollowEnemy = &first;
        first.DoDestroy();
        handle = ShareEntity(&first);
        // A weak pointer watches the container without keeping it alive.
        memory = fight.Services;
        fight.Logic.DoDestroy();
    }
    EXPECT_EQ(handle->FollowEnemy->World->LevelSystem->Info->LevelId, TestFight::LevelId);

    handle = nullptr;
    EXPECT_TRUE(memory.expired());
}

TEST(Ownership, AFightDroppedInsideItsOwnTickLastsUntilTheUpdateReturns) {
    // Supplies only content, settings and the call log. The logic under test is built separately,
    // so that the callback can drop its sole owner.
    TestFight content;
    auto logic = std::make_unique<GameLogic>();
    logic->DoAwake(std::make_shared<PureServicesContainer>(std::make_shared<PureConfig>(content.Content)));
    logic->ServiceContainer->RegisterService(std::make_shared<RecordingViewService>(content.Calls));
    logic->ConstStateService->ConstData = content.Settings.ConstData;
    logic->ConstStateService->UpdateDeltaTime = TestFight::TickMs;
    logic->DoStart();
    logic->SimulatorService->StartSimulate();
    // Makes the coming update end the fight, which reaches the view as FightEnd(1).
    logic->SimulatorService->World->ProcedureSystem->VictoryByProp = true;

    const std::weak_ptr<ServiceContainer> memory = logic->ServiceContainer;
    content.Calls.OnCall = [&](const std::string& call) {
        if (call != "FightEnd(1)") return;
        logic->DoDestroy();
        // Drops the logic while its own DoUpdate is still on the stack. The container must survive
        // until that call returns, and be gone right after it.
        logic = nullptr;
        EXPECT_FALSE(memory.expired());
    };
    logic->DoUpdate(1);
    EXPECT_TRUE(memory.expired());
}

// Notes each lifecycle call with its number, as in "Start(1)", in the same log as the view calls,
// so that the order between the two can be compared.
class NotingComponent : public Component {
public:
    NotingComponent(CallLog& calls, int32_t number) : m_Calls(calls), m_Number(number) {}

    void DoStart() override { m_Calls.Note("Start", m_Number); }
    void DoUpdate(LFloat) override { m_Calls.Note("Update", m_Number); }
    void DoDestroy() override { m_Calls.Note("Destroy", m_Number); }

private:
    CallLog& m_Calls;
    int32_t m_Number;
};

TEST(Entity, RunsItsComponentsInOrderBetweenItsViewCalls) {
    TestFight fight;
    fight.Start();
    // Forgets the calls made while the fight started, because the whole list is compared below.
    fight.Calls.All.clear();
    NotingComponent first(fight.Calls, 1);
    NotingComponent second(fight.Calls, 2);
    BaseEntity entity;
    entity.World = &fight.World();
    entity.HasView = true;
    entity.RegisterComponent(first);
    entity.RegisterComponent(second);

    const LogCapture quiet;
    entity.DoStart();
    entity.DoUpdate(LFloat(1));
    entity.DoDie();
    EXPECT_THAT(fight.Calls.All, ElementsAre("RequestAddView(0)", "Start(1)", "Start(2)", "Update(1)", "Update(2)",
                                             "Destroy(1)", "Destroy(2)", "RemoveView(0)"));
}

TEST(Entity, UnregisteringAComponentForgetsItsKind) {
    BaseEntity entity;
    CMover first;
    CMover second;
    entity.RegisterComponent(first);
    entity.RegisterComponent(second);
    // With two components of one kind, GetMover gives the one registered last.
    EXPECT_EQ(entity.GetMover(), &second);

    // Removing first clears the mover shortcut even though it pointed to second. Only the shortcut
    // is lost: second stays in the component list.
    entity.UnregisterComponent(first);
    EXPECT_EQ(entity.GetMover(), nullptr);
    EXPECT_THAT(Snapshot(entity.AllComponents()), ElementsAre(&second));
}

TEST(Entity, KnowsItsFriendsAndFoes) {
    TestFight fight;
    fight.AddOpponent();
    fight.AddEnemy(2, EnemyType::SkillBall);
    fight.Start();
    BaseEntity* hero = &fight.Hero(0);
    BaseEntity* rival = &fight.Hero(1);
    BaseEntity* ball = &fight.SpawnEnemy({}, 2);
    BaseEntity* enemy = &fight.SpawnEnemy();
    // The casters come in player order: index 0 goes with the hero, index 1 with the rival.
    const auto casters = fight.All<AssistSkillerEntity>();

    EXPECT_THAT(hero->GetAllHostileEntity(true, false), ElementsAre(ball, enemy, rival, casters.at(1)));
    // With both flags turned round, the skill ball and the rival's caster drop out of the result.
    EXPECT_THAT(hero->GetAllHostileEntity(false, true), ElementsAre(enemy, rival));
    // An entity counts among its own friends.
    EXPECT_THAT(rival->GetAllFriendlyEntity(true, false), ElementsAre(rival, casters.at(1)));
    EXPECT_THAT(enemy->GetAllHostileEntity(true, false), ElementsAre(hero, rival, casters.at(0)));
    EXPECT_THAT(enemy->GetAllFriendlyEntity(true, true), ElementsAre(enemy));
    EXPECT_THAT(fight.Player().GetAllHostileEntity(true, false), ElementsAre(casters.at(1)));
    EXPECT_THAT(fight.Player().GetAllFriendlyEntity(true, false), IsEmpty());
}

TEST(Entity, HasSomethingToFightOnceTheLevelRunsAndAnEnemyIsActive) {
    TestFight fight;
    fight.Start();
    const EnemyEntity& enemy = fight.SpawnEnemy();
    // A freshly spawned enemy does not count until a step has run.
    EXPECT_FALSE(fight.Hero().CheckEnemyInRange());

    fight.Step();
    EXPECT_TRUE(fight.Hero().CheckEnemyInRange());
    EXPECT_FALSE(enemy.CheckEnemyInRange());

    // A wait time set on the level turns the answer back to false, although the enemy is still
    // there.
    fight.World().LevelSystem->WaitTime = 1;
    EXPECT_FALSE(fight.Hero().CheckEnemyInRange());
}

TEST(RunawayFight, EndsInAnErrorBeforeMemoryRunsOut) {
    TestFight fight;
    fight.Start();
    const auto breed = [&] {
        // The started fight already holds entities, so 100,000 more are sure to pass the limit.
        for (int32_t count = 0; count < 100'000; ++count) fight.Store().CreateSkillResult();
    };
    EXPECT_ERROR(breed(), InvalidOperationError, "more than 100000 live entities");
}

}  // namespace
}  // namespace tavro
