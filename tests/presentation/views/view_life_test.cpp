/*
 * Follows views through their life: loading, placement, gliding between ticks, removal into a pool
 * and reuse for another entity. Most tests spawn an entity through the fixture, let frames pass
 * and compare its node with the entity. Others call EntityExtension directly to reach cases that a
 * running fight does not produce, such as pool fills and mismatched entities. The last ones cover
 * what dragons, wingmen and backgrounds add of their own.
 */
#include "core/checked.h"
#include "fight/entities/background_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/wingman_entity.h"
#include "fight/systems/hero_system.h"
#include "platform/framework/entities/entity_manager.h"
#include "presentation/views/entity_extension.h"
#include "presentation/views/view_fixture.h"

namespace tavro {
namespace {

using ViewLife = ViewFixture;

// Counts the views that wait unused in the pool of an entity group. The name must be put together
// exactly as the entity manager does it, with the group in brackets after the prefix.
int32_t Pooled(std::string_view group) {
    return GameEntry::ObjectPool->GetPool(Format("{0} ({1})", EntityManager::PoolNamePrefix, group))->UnusedCount();
}

TEST_F(ViewLife, ShowsWholeUnitsAndGoesBackToItsPoolForTheNextEntity) {
    Start();
    // Raw values are thousandths, so this is (10.999, -0.5). The fractions are cut towards zero,
    // giving (10, 0); rounding down would give -1 for y.
    EnemyEntity& first = ShowEnemy({LFloat::Raw(10999), LFloat::Raw(-500)});
    const EntityLogicView& view = ViewOf(first);
    EXPECT_EQ(view.GetNode().Name, Format("[Entity {0}]", first.EntityId));
    EXPECT_EQ(view.GetNode().Position, Vector2(10, 0));
    EXPECT_EQ(EntityExtension::GetGameEntity(*GameEntry::Entity, first.EntityId), &view);

    Remove(first);
    EXPECT_EQ(first.EntityView, nullptr);
    EXPECT_FALSE(view.GetNode().IsActive());
    EXPECT_EQ(Pooled("Enemy"), 1);

    // The reference from above still holds, because a removed view is kept in the pool and not
    // destroyed. Equal addresses show that it was reused.
    EXPECT_EQ(&ViewOf(ShowEnemy({200, 100})), &view);
    EXPECT_EQ(view.GetNode().Position, Vector2(200, 100));
}

TEST_F(ViewLife, GlidesBetweenTicksAndSnapsOnceTheFightStops) {
    Start();
    const GamePlayer& ship = fight->Player();
    const float startX = NodeOf(ship).Position.x;
    fight->Move(1400, 500);
    // Since the driver rounds up, the third frame completes the tick of 30 ms. The ship has moved
    // one step of about 30 units by then, but the view has played only that frame's 9.5 ms of it,
    // about 9.5 units.
    app.RunFrames(3, 0.0095f);
    const float step = static_cast<float>(ship.Transform.Pos.x.ToInt()) - startX;
    ASSERT_NEAR(step, 30, 1);
    EXPECT_NEAR(NodeOf(ship).Position.x, startX + step * 9.5f / 30, 0.01);

    fight->Simulator().IsSimulating = false;
    // Even a frame of 1 ms covers the rest of the step, as there will be no further tick to glide
    // towards.
    app.RunFrames(1, 0.001f);
    EXPECT_EQ(NodeOf(ship).Position.x, startX + step);
}

TEST_F(ViewLife, PoolFillsOfEveryKindHideAtOnce) {
    for (const char* folder : {"Background", "Dragon", "Wingman"}) WritePrefab(folder, "1", "{}");
    Start();
    // The pools are emptied as well, so that the counts below come from the fills and not from
    // views that the fight left behind.
    GameEntry::Fight->ShutdownFightAndReleaseObject();
    Settle();

    const std::vector<std::tuple<EntityType, std::string, std::string>> fills{
        {EntityType::Player, "v_1", "Player"},      {EntityType::Background, "1", "Background"},
        {EntityType::Hero, "hero_1", "Hero"},       {EntityType::Enemy, "enemy", "Enemy"},
        {EntityType::Bullet, "bolt", "BulletTeam"}, {EntityType::Prop, "prop_empty", "Prop"},
        {EntityType::Dragon, "1", "Dragon"},        {EntityType::Wingman, "1", "Wingman"}};
    for (const auto& [type, prefab, group] : fills) {
        EntityExtension::FillPool(*GameEntry::Entity, type, prefab, group);
        Settle();
        EXPECT_EQ(GameEntry::Entity->GetGroup(group)->EntityCount(), 0) << group;
        EXPECT_GE(Pooled(group), 1) << group;
    }
}

TEST_F(ViewLife, ShowsNothingWithoutAnEntityOfItsKind) {
    Start();
    EntityManager& entities = *GameEntry::Entity;
    // A camera has no view, and an enemy needs its entity, so these two calls do nothing. An
    // entity of the wrong kind throws instead. In all three cases the id must be neither shown nor
    // left loading.
    EntityExtension::ShowEntity(entities, 900, EntityType::Camera, "enemy", nullptr);
    EntityExtension::ShowEntity(entities, 901, EntityType::Enemy, "enemy", nullptr);
    EXPECT_THROW(EntityExtension::ShowEntity(entities, 902, EntityType::Bullet, "bolt", &fight->Hero()), ArgumentError);
    Settle();
    for (const int32_t id : {900, 901, 902}) EXPECT_FALSE(entities.HasEntity(id) || entities.IsLoadingEntity(id));
}

TEST_F(ViewLife, OneShownInAPauseIsPlacedAndThenStandsStill) {
    Start();
    // This leaves a loaded view in the pool. The next enemy can therefore be shown within
    // ApplyAddView itself, and its position is checked before any frame has run.
    Remove(ShowEnemy({100, 100}));
    EnemyEntity& enemy = fight->SpawnEnemy({300, 200});
    GameEntry::Fight->SetGamePause(true);
    fight->World().ViewService->ApplyAddView();
    EXPECT_EQ(NodeOf(enemy).Position, Vector2(300, 200));

    enemy.Transform.Pos = {0, 0};
    Redraw();
    EXPECT_EQ(NodeOf(enemy).Position, Vector2(300, 200));
}

TEST_F(ViewLife, AnEntityThatAsksToBeUnseenIsShownInactive) {
    Start();
    EnemyEntity& enemy = fight->SpawnEnemy();
    // SpawnEnemy is used because ShowEnemy would already run the frames that show the view, and
    // the flag would come too late.
    enemy.IsViewActive = false;
    Settle();
    EXPECT_FALSE(NodeOf(enemy).IsActive());
    enemy.EntityView->SetViewActive(true);
    EXPECT_TRUE(NodeOf(enemy).IsActive());
}

TEST_F(ViewLife, PooledViewsDoNotKeepTheirFightAlive) {
    Start();
    // An enemy, its bullet and a buff give the views several links into the fight, each of which
    // could keep it alive from the pool.
    ShowBullet(StillBolt(), ShowEnemy());
    Buff(fight->Hero(), "fire");
    Tick(2);
    // Weak pointers, so that the test itself does not hold what it expects to be gone.
    const std::weak_ptr<ServiceContainer> services = fight->Services;
    const std::weak_ptr<GameView> view = GameEntry::Fight->GameView;
    NextFight();
    EXPECT_TRUE(services.expired());
    EXPECT_TRUE(view.expired());
    // Work left over from the old fight would run in these frames, and an error logged by it fails
    // the test.
    Tick(20);
}

TEST_F(ViewLife, ADragonPlaysItsSkillAndComesBackIdle) {
    WritePrefab("Dragon", "7", R"({"Behaviours": [{"Type": "Skeleton", "Animation": "idle_1",
                                                   "Clips": {"idle_1": {}, "skill": {}}}]})");
    // The second round gets the view that the first one left in "skill", and it must start with
    // "idle_1" again.
    for (int round = 0; round < 2; ++round) {
        fight->PlayerData().Dragon = std::make_shared<FightDragon>();
        fight->PlayerData().Dragon->DragonId = 7;
        Start();
        DragonEntity& dragon = Require(fight->Player().Dragon.get(), "dragon");
        EXPECT_EQ(SkeletonOf(dragon).Track.ClipName(), "idle_1");
        dragon.AnimationState = DragonAnimationState::Skill;
        Redraw();
        EXPECT_EQ(SkeletonOf(dragon).Track.ClipName(), "skill");

        dragon.IsDead = true;
        Redraw();
        EXPECT_EQ(dragon.EntityView, nullptr);
        NextFight();
    }
}

TEST_F(ViewLife, AWingmanShowsTheChildOfItsLevel) {
    // Child "3" starts inactive and the others active, so level 3 only comes out right if the view
    // switches children both on and off.
    WritePrefab("Wingman", "1", R"({"Children": [{"Name": "1"}, {"Name": "3", "Active": false}, {"Name": "5"}]})");
    Start();
    WingmanEntity& wingman = fight->Store().CreateWingman();
    wingman.EntityType = EntityType::Wingman;
    wingman.Level = 3;
    EntityExtension::ShowEntity(*GameEntry::Entity, wingman.EntityId, EntityType::Wingman, "1", &wingman);
    Settle();
    const auto shown = [&] {
        return std::vector{NodeOf(wingman, "1").IsActive(), NodeOf(wingman, "3").IsActive(),
                           NodeOf(wingman, "5").IsActive()};
    };
    EXPECT_EQ(shown(), (std::vector{false, true, false}));
    wingman.Level = 5;
    Redraw();
    EXPECT_EQ(shown(), (std::vector{false, false, true}));
}

TEST_F(ViewLife, ABackgroundShiftsAndGrowsWithTheCamera) {
    // The row is edited before Start, since the background tiles are made from it while the fight
    // loads.
    BackgroundInfo& row = fight->GetRow<BackgroundInfo>(fight->Level.BackgroundId);
    row.BgLayerInfoList = {
        {.Height = 2400, .MoveSpeedRatio = 1, .FollowCameraRatio = LFloat::half, .FollowCameraScale = true}};
    WritePrefab("Background", Format("background{0}_1", row.BackgroundId), "{}");
    Start();
    const BackgroundEntity& tile = *fight->All<BackgroundEntity>().at(1);
    // FollowCameraRatio halves the shift: (720 - 1140) / 2 = -210. Only x is shifted; y stays that
    // of the tile. The scale, 1440 / 1140 or about 1.26, is the same on both axes.
    EXPECT_NEAR_VECTOR(NodeOf(tile).Position, (720 - 1140) / 2, tile.Transform.Pos.y.ToInt());
    EXPECT_NEAR_VECTOR(NodeOf(tile).Scale, 1440 / 1140.0, 1440 / 1140.0);
}

}  // namespace
}  // namespace tavro
