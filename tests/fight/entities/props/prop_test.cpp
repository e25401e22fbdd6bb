/*
 * Places props in a running duel and checks how they are got, how they move and what each type
 * does. The first tests let the fight tick and watch touch, height, delay, holding, scrolling and
 * magnets. The later ones hand a prop straight to the ship through Take and look at the calls or
 * the system it should have changed. All of them share one prop row, which is edited before a prop
 * is placed. A tick lasts 0.03 s, which explains most of the expected distances.
 */
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/camera_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/duel.h"
#include "fight/entities/prop_entity.h"
#include "fight/entities/wingman_entity.h"
#include "fight/framework/procedure_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "fight/systems/prop_system.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;

/// The map scrolls 21 units a tick.
class Props : public Duel {
protected:
    static constexpr int PropId = 7;
    static constexpr int InstanceParameter = 42;
    // Well away from the ship near (720, 500), so that a prop put here is not got by touch.
    static constexpr LVector2 FarAway{100, 2000};

    // Tests go on reading the returned reference after the prop has been destroyed, which is why
    // it passes through Pinned.
    PropEntity& Place(LVector2 pos) {
        return fight.Pinned(*world.PropSystem->CreateProp(PropId, InstanceParameter, pos, HeroSystem::AnyPlayer));
    }
    // Without this a prop placed on the ship would scroll off it before a delay or a hold has run
    // out.
    void HoldStill() {
        row.EnableCustomSpeed = true;
        row.SpeedRatio = 0;
    }
    int TicksUntilGot(const PropEntity& prop) {
        return fight.StepUntil([&] { return prop.IsDead; });
    }

    /// Has the ship take a prop of that type, and gives what the view and the audio were told.
    std::vector<std::string> Take(PropType type, int selector = 0, LFloat parameter = 0, LVector2 parameter2 = {}) {
        // Only these four fields are rewritten. Whatever else a test has set in the row, such as
        // PropParameter3, stays in force for later calls.
        row.Type = type;
        row.PropSelector = selector;
        row.PropParameter = parameter;
        row.PropParameter2 = parameter2;
        PropEntity& prop = Place(FarAway);
        // Cleared after placing and copied before destroying, so that the result holds just the
        // calls made by the getting itself.
        fight.Calls.All.clear();
        EXPECT_TRUE(prop.PropGet(ship));
        const std::vector<std::string> calls = fight.Calls.All;
        prop.DoDestroy();
        return calls;
    }

    // These initialisers run after the constructor of Duel, so the fight has already started and
    // its world and ship exist.
    PropInfo& row = fight.AddProp(PropId, PropType::Coin);
    WorldSystem& world = fight.World();
    GamePlayer& ship = fight.Player();
};

TEST_F(Props, ATouchGetsItOnceAndShowsItsEffect) {
    // A parameter of 5.9 is worth 5 coins: the fraction is dropped.
    row.PropParameter = LFloat::Raw(5900);
    row.BoundingCenter = {0, 10};
    row.GetEffectBulletId = AddBullet(StillBullet());
    const PropEntity& prop = Place(ship.Transform.Pos);
    fight.Step(2);

    EXPECT_TRUE(prop.IsDestroyed);
    EXPECT_EQ(world.DataSystem->GetCoinCount(), 5);
    EXPECT_EQ(world.DataSystem->GetPropGetCount(PropId), 1);
    // The effect appears at the center of the prop's box, 10 above the point where prop and ship
    // both stood.
    EXPECT_EQ(Bullets().at(0)->Transform.Pos, ship.Transform.Pos + LVector2(0, 10));
}

TEST_F(Props, OneWithAnAnimationStaysUntilItScrollsOut) {
    row.SetGetAnimation = true;
    row.PropGetType = PropGetType::OnStart;
    // Got on being created, before any tick. Three ticks of 21 then take it from -937 to -1000,
    // where it is destroyed; at -979, a tick earlier, it still stands.
    const PropEntity& prop = Place({0, -937});
    EXPECT_TRUE(prop.IsDead);
    EXPECT_EQ(fight.StepUntil([&] { return prop.IsDestroyed; }), 3);
    EXPECT_EQ(world.DataSystem->GetPropGetCount(PropId), 1);
}

TEST_F(Props, ATriggerIsGotAtItsHeightAndNotByTouch) {
    row.PropGetType = PropGetType::Pos;
    // The line is 42 below the ship, two ticks of scrolling. Touching the ship from the start must
    // not get the prop sooner.
    row.GetPosY = ship.Transform.Pos.y - 42;
    EXPECT_EQ(TicksUntilGot(Place(ship.Transform.Pos)), 2);
}

TEST_F(Props, ADelayedOneIgnoresTouchesUntilItIsActive) {
    HoldStill();
    row.DelayActive = true;
    // The delay is two ticks long. The prop lies on the ship all the while and is got on the
    // fourth tick.
    row.DelayActiveTime = LFloat::Raw(60);
    EXPECT_EQ(TicksUntilGot(Place(ship.Transform.Pos)), 4);
}

TEST_F(Props, OneThatMustBeHeldLosesProgressWhileLeftAlone) {
    HoldStill();
    row.EnableContinuousCollisionGet = true;
    // Progress grows by 0.03 a tick. The hold time is left at the row's default, which 33 ticks,
    // 0.99 s, do not fill and 34 do.
    EXPECT_EQ(TicksUntilGot(Place(ship.Transform.Pos)), 34);

    PropEntity& prop = Place(ship.Transform.Pos);
    fight.Step(10);
    // Ten ticks on the ship give 300, and four ticks away from it take back 30 each: 300 - 120 =
    // 180.
    prop.Transform.Pos = FarAway;
    fight.Step(4);
    EXPECT_EQ(prop.ContinuousGetProgress, LFloat::Raw(180));
}

TEST_F(Props, OneThatWasHeldAndStaysAfterwardsLosesItsProgress) {
    HoldStill();
    row.EnableContinuousCollisionGet = true;
    // The animation keeps the prop in the world after it was got, so its progress can still be
    // watched.
    row.SetGetAnimation = true;
    PropEntity& prop = Place(ship.Transform.Pos);
    fight.StepUntil([&] { return prop.IsDead; });
    ASSERT_EQ(prop.ContinuousGetProgress, row.ContinuousCollisionGetTime);

    fight.Step(2);
    ASSERT_FALSE(prop.IsDestroyed);
    // Once got, the prop no longer counts as touched although it still lies on the ship. Two ticks
    // take off 60, and it is not got a second time.
    EXPECT_EQ(prop.ContinuousGetProgress, row.ContinuousCollisionGetTime - LFloat::Raw(60));
    EXPECT_EQ(world.DataSystem->GetPropGetCount(PropId), 1);
}

TEST_F(Props, ALaunchReplacesTheScrollForItsTime) {
    PropEntity& prop = Place(FarAway);
    prop.SetMove({100, 0}, {1000, 0}, LFloat::Raw(60));
    fight.Step(3);
    // The launch lasts two ticks, each moving first and accelerating afterwards: 100 * 0.03 = 3,
    // then 130 * 0.03 = 3.9. On the third tick the scroll is back with its 21.
    EXPECT_EQ(prop.Transform.Pos - FarAway, LVector2::Raw(3000 + 3900, -21'000));
}

TEST_F(Props, AMagnetSendsOnlyCoinsAndLootToTheShip) {
    // The acceleration counts before the move: 970 + 1000 * 0.03 = 1000, and 1000 * 0.03 = 30. The
    // pull replaces the scroll, or the coin would have fallen by 51.
    fight.Tuning.MagnetSpeed = 970;
    fight.Tuning.MagnetAcceleration = 1000;
    const LVector2 above = ship.Transform.Pos + LVector2(0, 600);
    world.BulletSystem->CreateMagnet(AddBullet(StillBullet()), &ship, above);
    const PropEntity& coin = Place(above);
    const PropEntity& ball = *world.PropSystem->CreateProp(fight.AddProp(8, PropType::SkillBall).PropId, 0, above, -1);
    fight.Step();

    EXPECT_EQ(coin.Transform.Pos - above, LVector2(0, -30));
    EXPECT_EQ(ball.Transform.Pos - above, LVector2(0, -21));
    // The magnet's bullet is noted on the prop it cannot pull, so that the pair is not checked
    // again.
    EXPECT_THAT(ball.BoundingBox.NoCheckIdList, ElementsAre(Bullets().at(0)->EntityId));
    TicksUntilGot(coin);
}

TEST_F(Props, VictoryDrawsInTheLootAndSomePropsComeByThemselves) {
    fight.Tuning.MagnetSpeed = 1000;
    fight.Tuning.VictoryMagnetSpeed = 2000;
    const LVector2 beside = ship.Transform.Pos + LVector2(600, 0);
    row.Type = PropType::LootProp;
    world.LevelSystem->IsVictory = true;
    const PropEntity& loot = Place(beside);
    fight.Step();
    // With victory the loot comes at the victory speed, 2000 * 0.03 = 60, with no magnet near and
    // no scroll.
    EXPECT_EQ(loot.Transform.Pos - beside, LVector2(-60, 0));

    row.AutoTrackPlayer = true;
    const PropEntity& eager = Place(beside);
    fight.Step();
    // A prop that tracks the player by itself keeps to the ordinary magnet speed, 1000 * 0.03 =
    // 30, even though the victory still stands.
    EXPECT_EQ(eager.Transform.Pos - beside, LVector2(-30, 0));
}

TEST_F(Props, ThoseForShowReachTheViewAndTheAudio) {
    fight.Level.BossMusicId = 9;
    // In the expected calls 42 is the instance parameter, 3 the selector and (100,2000) the place
    // of the prop. The order of the calls counts too. The last type has no enumerator, and getting
    // it must simply do nothing.
    const std::pair<PropType, std::vector<std::string>> cases[] = {
        {PropType::Warning, {"ShowWarning()", "PlayMusic(9)", "PlaySound(Warning)"}},
        {PropType::Warning2, {"ShowWarning()", "PlayMusic(9)", "PlaySound(Warning2)"}},
        {PropType::SkillBall, {"PlaySound(BallGet)"}},
        {PropType::PlaySound, {"PlaySound(42)"}},
        {PropType::Guide, {"EnterGuide(42)"}},
        {PropType::Video, {"PlayVideo(42)"}},
        {PropType::ShowDialog, {"ShowDialog(42)"}},
        {PropType::FightTip, {"ShowFightTip(42)"}},
        {PropType::ShowPlayerFightTalk, {Format("ShowFightTalk(42, {0})", ship.EntityId)}},
        {PropType::ShowSpineAnim, {"PlaySound(3)", "ShowSpineAnim(42)"}},
        {PropType::PlayLootAnim, {"PlayLootAnim(3, (100,2000))"}},
        {PropType::ClearBossInfo, {"ClearBossInfo()"}},
        {PropType::FightVictory, {"FightVictory(False, False)", "PlaySound(EnemyDie)"}},
        {PropType::HideHeroByInfoId, {}},
        {PropType::None, {}},
        {static_cast<PropType>(43), {}},
    };
    for (const auto& [type, calls] : cases) EXPECT_EQ(Take(type, /*selector=*/3), calls) << ToText(type);
}

TEST_F(Props, ThoseForTheLevelSteerItsSystems) {
    Take(PropType::SpeedChange, 0, 2);
    // The parameter is a factor on the normal speed: 21 units in 0.03 s are 700 a second, doubled
    // here.
    EXPECT_EQ(world.LevelSystem->GetMapRollSpeed(), LFloat(1400));
    Take(PropType::SpeedStop, 0, 500);
    EXPECT_EQ(world.LevelSystem->GetMapRollSpeed(), LFloat(0));
    Take(PropType::LevelDefeatTimeControl, 0);
    EXPECT_TRUE(world.LevelSystem->PauseLevelDefeatTime);
    Take(PropType::SetBulletClearRange, 1, 0, {5, 6});
    EXPECT_EQ(world.BulletSystem->BulletClearY, LVector2(5, 6));
    Take(PropType::ChangeEnemyAttrRatio, 2, 3);
    // The parameter is added to a ratio that starts at 1, so 3 gives 4.
    EXPECT_EQ(world.EnemySystem->GetAttrRatio(2), LFloat(4));
    Take(PropType::LootProp, 8, 3);
    EXPECT_EQ(world.DataSystem->GetAllLootCount().ValueOr(8, 0), 3);

    fight.AddCamera(3).EventList.emplace_back().ActiveDelay = 1000;
    Take(PropType::CameraEvent, 3);
    EXPECT_EQ(fight.All<CameraEntity>().at(0)->CameraId, 3);

    // Defeat comes first, while the victory flag can still be seen to be unset.
    Take(PropType::SettleDefeat);
    EXPECT_TRUE(world.ProcedureSystem->DefeatByProp);
    EXPECT_FALSE(world.ProcedureSystem->VictoryByProp);
    Take(PropType::SettleVictory);
    EXPECT_TRUE(world.ProcedureSystem->VictoryByProp);
}

TEST_F(Props, ThoseForTheTeamSteerShipAndHeroes) {
    const HeroSystem& heroes = *world.HeroSystem;
    const LVector2 start = ship.Transform.Pos;
    Take(PropType::ForcePlayerMove, 0, 50, start + LVector2(100, 0));
    fight.Step();
    // The first tick covers 50 of the 100 units. Read as a speed per second, 50 would give only
    // 1.5.
    EXPECT_EQ(ship.Transform.Pos - start, LVector2(50, 0));

    // For this type and the two switched below, selector 1 means off: no operating, no visible
    // hero, no rush stage. Selector 0 starts the rush stage.
    Take(PropType::AllowOp, 1);
    EXPECT_FALSE(heroes.GetAllowOperate());
    Take(PropType::SetPlayerPosRange, 0, 0, {5, 6});
    EXPECT_EQ(heroes.GetPlayerPosRangeX(), LVector2(5, 6));
    Take(PropType::InvisibleBall, 0, 4);
    EXPECT_EQ(heroes.GetInvisibleRemainTime(), LFloat(4));
    Take(PropType::ActiveHero, 1);
    EXPECT_FALSE(hero.IsViewActive);
    Take(PropType::RushStage, 0);
    EXPECT_TRUE(heroes.InRushStage());
    Take(PropType::RushStage, 1);
    EXPECT_FALSE(heroes.InRushStage());
    // Take has no argument for this third parameter, so the name of the animation is set in the
    // row beforehand.
    row.PropParameter3 = "wave";
    Take(PropType::HeroPlayAnim, TestFight::HeroId, 500);
    EXPECT_EQ(hero.CustomAnimName, "wave");

    const Listener special = Listen(SkillTriggerType::SpecialBall, 3);
    Take(PropType::SpecialBall, 3);
    EXPECT_EQ(special.Count(), 1);
    Take(PropType::Magnet, AddBullet(StillBullet()));
    EXPECT_EQ(Bullets().back()->BoundingBox.Group, CollisionGroup::Magnet);
}

TEST_F(Props, PowerUpsChargeAndBoostTheShip) {
    // Gives the charge room, so that the 70 points are not cut by a lower maximum.
    ship.AssistSkiller->MaxPoint = 1000;
    Take(PropType::AssistSkillChargePoint, 0, 70);
    EXPECT_EQ(ship.AssistSkiller->Point, LFloat(70));

    fight.Tuning.SuperStarScale = 3;
    Take(PropType::SuperStarBall, 0, 5);
    // The scale comes from the tuning; the 5 handed to the prop does not show in it.
    EXPECT_EQ(hero.PrefabScale, LFloat(3));

    fight.Tuning.RushDuration = 2;
    Take(PropType::RushBall, 0, 15);
    EXPECT_TRUE(world.HeroSystem->IsRush());
    EXPECT_EQ(ship.RushDeg, LFloat(15));
}

TEST_F(Props, ThoseForCompanionsCallAndPlaceThem) {
    // Clear of the ids that Duel hands out from 101 upwards. A wingman needs a skill for every
    // level, numbered on from the first one.
    constexpr int firstSkillId = 200;
    for (int level = 0; level < WingmanEntity::MAX_LEVEL; ++level) {
        fight.AddSkill(firstSkillId + level, {Reaction(SkillTriggerType::None)});
    }
    fight.Tuning.WingmanConfigList.push_back({3, firstSkillId, TestFight::AttributeId});
    Take(PropType::Wingman, 3);
    EXPECT_EQ(fight.All<WingmanEntity>().at(0)->WingmanTypeId, 3);

    const auto dragonData = std::make_shared<FightDragon>();
    dragonData->DragonId = TestFight::HeroId;
    // The ship must have dragon data before the prop calls the dragon. The data borrows the hero's
    // id, for which rows already exist.
    ship.DragonData = dragonData;
    Take(PropType::ActiveDragon, 0, 60);
    const DragonEntity& dragon = *fight.All<DragonEntity>().at(0);
    EXPECT_TRUE(dragon.IsEntering);

    // The order is given while the dragon is still entering and is carried out only afterwards.
    // The huge parameter lets a single tick cover the whole way.
    Take(PropType::SetDragonPos, 0, 100'000, {200, 300});
    fight.StepUntil([&] { return !dragon.IsEntering; });
    fight.Step();
    EXPECT_EQ(dragon.Transform.Pos, LVector2(200, 300));
}

TEST_F(Props, AnAssistHeroWithoutAPlayerBringsAShipOfItsOwn) {
    // A copy, so that the changes below leave the first hero's own data as it is.
    const auto assist = std::make_shared<FightHeroData>(fight.HeroData());
    assist->PlayerIndex = 5;
    assist->AssistIndex = 4;
    assist->AssistX = 300;
    assist->AssistY = 400;
    fight.Content->AssistHeroDic.Set(InstanceParameter, assist);
    Take(PropType::HeroAssist);

    const GamePlayer& newShip = fight.Player(1);
    EXPECT_TRUE(newShip.IsAi);
    EXPECT_EQ(newShip.Transform.Pos, LVector2(300, 400));
    EXPECT_TRUE(newShip.AssistSkiller);
    EXPECT_EQ(fight.Hero(1).BelongPlayer, &newShip);
    EXPECT_TRUE(fight.Store().GetAssistHeroDic().Contains(InstanceParameter));

    Take(PropType::HeroAssist);
    EXPECT_EQ(fight.All<GamePlayer>().size(), 2U);
    // The second call finds the ship that the first one brought and adds only a hero to it: two
    // ships, three heroes.
    EXPECT_EQ(fight.All<HeroEntity>().size(), 3U);
}

}  // namespace
}  // namespace tavro
