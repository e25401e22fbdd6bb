/*
 * Tests the two companions that fly beside a ship, the dragon and the wingman. Dragon tests change
 * the player's data and the tuning first and then start the fight, which creates the dragon except
 * in a wingman level. The wingman fixture starts the fight itself, and its tests add wingmen to
 * the running fight. Positions are checked tick by tick: a tick lasts 30 ms, so a speed of 1000
 * moves an entity 30.
 */
#include "actor_test.h"
#include "fight/combat/skill.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/wingman_entity.h"
#include "fight/framework/records/enums/attr_type.h"

namespace tavro {
namespace {

class Dragon : public ActorTest {
protected:
    Dragon() : Data(GiveDragon(Fight.PlayerData())) {
        Tuning.DragonStartPosSkew = {30, 200};
        Tuning.DragonLockTargetSpeedX = 1000;
    }

    // Static, so that the constructor can use it for the first player and a test for the opponent.
    // The reference stays good as long as the player keeps this dragon data.
    static FightDragon& GiveDragon(FightPlayer& player) {
        player.Dragon = std::make_shared<FightDragon>();
        player.Dragon->DragonId = 7;
        return *player.Dragon;
    }

    /// The dragon starts at (750, 700).
    DragonEntity& Start(int32_t player = 0) {
        Fight.Start();
        return Fight.Pinned(*Fight.Player(player).Dragon);
    }

    void PressButton() {
        Fight.Logic.InputService->AddInput(OperateType::DragonSkill, false);
        Fight.Step();
    }

    FightDragon& Data;
};

TEST_F(Dragon, TakesTheMainHerosSetUpAndItsOwnSuit) {
    Fight.HeroData().AttrDic.Set(AttrType::CritProbability, 25);
    Data.DragonFightSuitId = 71;
    Tuning.DragonSuitReplaceInfoList = {{71, {{"fire", "ice"}}}};
    const DragonEntity& dragon = Start();

    EXPECT_EQ(dragon.Attribute.Atk, TestFight::Atk);
    EXPECT_EQ(dragon.Attribute.CritProbability, 25);
    // The prefab is named after the suit's id, and the replacement comes from the row with that
    // same id.
    EXPECT_EQ(dragon.PrefabName, "71");
    EXPECT_EQ(dragon.GetSuitReplacePrefab("fire"), "ice");
}

TEST_F(Dragon, IdZeroMeansNone) {
    Data.DragonId = 0;
    Fight.Start();
    EXPECT_EQ(Fight.Player().Dragon, nullptr);
}

TEST_F(Dragon, LinesUpWithItsTargetsBoxThenWandersUntilTheTargetMoves) {
    Fight.GetRow<EnemyInfo>(TestFight::EnemyId).BoundingCenter = {10, 0};
    Tuning.DragonRandomRangeX = 100;
    Tuning.DragonRandomSpeedX = 100;
    DragonEntity& dragon = Start();
    EnemyEntity& enemy = Fight.SpawnEnemy({790, 1500});
    const auto x = [&] { return dragon.Transform.Pos.x; };

    // The target's box is centred on 790 + 10 = 800. At 30 a tick the dragon reaches 780, and the
    // last step is cut to 20 so as not to overshoot.
    EXPECT_THAT(OverTicks(3, x), ElementsAre(750, 780, 800));  // The enemy is no target in its first tick.
    SeedDice();
    Fight.Step();
    // Once lined up it wanders at 100, or 3 a tick, and the tick's first draw picks the side.
    // `Dice` was seeded just before that tick, so it gives the same draw.
    const LFloat wandered = Dice.Range(0, 2) == 0 ? 803 : 797;
    EXPECT_EQ(x(), wandered);

    enemy.Transform.Pos.x = 100;
    EXPECT_THAT(OverTicks(2, x), ElementsAre(wandered - 30, wandered - 60));
}

TEST_F(Dragon, KeepsItsTargetAndPicksLowEnemiesLast) {
    Tuning.DragonIgnorePosY = 1000;
    Fight.AddEnemy(2, EnemyType::SkillBall);
    DragonEntity& dragon = Start();
    // The ball comes first in the list, yet it is never chosen: at the end it is still alive and
    // the dragon has no target. The enemy at 999 lies just below the line, the one at 1000 counts
    // as high.
    Fight.SpawnEnemy({0, 1500}, 2);
    EnemyEntity& low = Fight.SpawnEnemy({0, 999});
    EnemyEntity* high[] = {&Fight.SpawnEnemy({0, 1000}), &Fight.SpawnEnemy({0, 1500})};
    Fight.Step();

    SeedDice();
    const int32_t drawn = Dice.Range(0, 2);
    EXPECT_EQ(dragon.GetTrackEntity(), high[drawn]);
    // A valid target is kept without a new draw. It is given up when it dies or, as below, when
    // skills are told to ignore it.
    EXPECT_EQ(DrawsDuring([&] { dragon.GetTrackEntity(); }), 0);
    high[drawn]->DoDie();
    EXPECT_EQ(dragon.GetTrackEntity(), high[1 - drawn]);
    high[1 - drawn]->BeIgnoreFromSkill = 1;
    EXPECT_EQ(dragon.GetTrackEntity(), &low);
    low.DoDie();
    EXPECT_EQ(dragon.GetTrackEntity(), nullptr);
}

TEST_F(Dragon, WandersBackIntoItsBandInLegsAndPauses) {
    Tuning.DragonRandomRangeY = {900, 1200};
    Tuning.DragonRandomSpeedY = {100, 100};
    Tuning.DragonRandomDuration = {TickLength * 2, TickLength * 2};
    Tuning.DragonRandomGap = {TickLength * 3, TickLength * 3};
    DragonEntity& dragon = Start();

    // The pause starts in the leg's last tick.
    EXPECT_THAT(OverTicks(6, [&] { return dragon.Transform.Pos.y; }), ElementsAre(703, 706, 706, 706, 709, 712));

    // Sits out the second pause, so that the next tick has to plan a new leg.
    Fight.Step(2);
    dragon.Transform.Pos.y = 1000;
    Tuning.DragonRandomDuration.y = 1;
    Tuning.DragonRandomSpeedY.y = 200;
    EXPECT_EQ(DrawsInTicks(1), 3) << "duration, speed and, inside the band, direction";
}

TEST_F(Dragon, FliesOffTheTopWhenTheLevelEndsWhateverItsOrders) {
    Tuning.LevelStartHeroSpeed = 1000;
    DragonEntity& dragon = Start();
    dragon.SetFixedPos({100, 100}, 500);
    dragon.ForceMove(5, 500, 400, 280);
    Level().IsLevelEnd = true;
    // From 700 it climbs 1000 * 0.03 = 30 while x stays at 750, so neither the fixed station nor
    // the forced move has had a say.
    dragon.DoUpdate(TickLength);
    EXPECT_EQ(dragon.Transform.Pos, LVector2(750, 730));
}

TEST_F(Dragon, IsMirroredForTheOpponent) {
    Tuning.DragonRandomRangeY = {900, 1200};
    GiveDragon(Fight.AddOpponent());
    DragonEntity& dragon = Start(1);
    // The field is mirrored about (720, 1140): x becomes 1440 - x and y becomes 2280 - y. The
    // band's ends 900 and 1200 turn into 1380 and 1080 and change places, so that the lower one
    // stays first.
    EXPECT_EQ(dragon.Transform.Pos, LVector2(690, 1580));
    EXPECT_EQ(dragon.DragonRandomRangeY, LVector2(1080, 1380));
    EXPECT_EQ(dragon.PrefabScale, -1);

    // A forced move comes before a fixed station, which is not mirrored.
    dragon.SetFixedPos({100, 100}, 100'000);
    // The speed covers 3000 a tick, so each goal is reached at once. The forced goal (400, 280) is
    // mirrored to (1040, 2000) and lasts one tick; then the fixed station takes over.
    dragon.ForceMove(TickLength, 100'000, 400, 280);
    EXPECT_THAT(OverTicks(2, [&] { return dragon.Transform.Pos; }),
                ElementsAre(LVector2(1040, 2000), LVector2(100, 100)));
}

TEST_F(Dragon, CastsItsLastDragonSkillOnlyWithAFullGauge) {
    AddMarkerSkill(1, SkillTriggerType::DragonSkill);
    AddMarkerSkill(2, SkillTriggerType::DragonSkill);
    AddMarkerSkill(3, SkillTriggerType::AfterDragonSkill);
    Data.AddSkillRange({1, 2, 3});
    DragonEntity& dragon = Start();
    EXPECT_EQ(dragon.DragonSkillId, 2);

    // One thousandth short of the full 1000, so the press does nothing.
    dragon.AddPoint(LFloat::Raw(999'999));
    PressButton();
    EXPECT_EQ(MarkedCasts(), 0);

    dragon.AddPoint(5);
    PressButton();
    // The chosen skill 2 and the follow-up skill 3 each leave a marker; skill 1 is not cast. The 5
    // points only top the gauge up to 1000, and the cast empties it.
    EXPECT_EQ(MarkedCasts(), 2);
    EXPECT_EQ(dragon.Point, 0);
    EXPECT_EQ(Fight.Calls.Of("ReleaseUltraSkill").size(), 1U);

    dragon.PlayUltraAnim(LFloat::Raw(40));
    using enum DragonAnimationState;
    // The 40 ms run out during the second tick, but the state falls back only in the third.
    EXPECT_THAT(OverTicks(3, [&] { return dragon.AnimationState; }), ElementsAre(Skill, Skill, Normal));
}

TEST_F(Dragon, InAWingmanLevelItFliesInStaysAWhileAndFliesOut) {
    AddMarkerSkill(1, SkillTriggerType::DragonSkill);
    Data.AddSkillRange({1});
    Fight.Level.EnableWingman = true;
    Tuning.DragonWingmanEnterStartPosY = -100;
    Tuning.DragonWingmanEnterSpeed = 10'000;
    Tuning.DragonWingmanEnterTargetPosY = 700;
    Tuning.DragonWingmanExitSpeed = 30'000;
    Tuning.DragonWingmanExitTargetPosY = 2500;
    Fight.Start();
    ASSERT_EQ(Fight.Player().Dragon, nullptr);

    Heroes().ActiveDragon(0, TickLength * 2);
    const DragonEntity& dragon = Fight.Pinned(*Fight.Player().Dragon);
    // Also moves the dragon one tick, from -100 to 200, which is why the values below begin at
    // 500.
    PressButton();
    EXPECT_EQ(dragon.Point, 1000) << "it takes no orders on its way in";
    // It enters at 300 a tick, stopping at 700, and leaves at 900 a tick once its two ticks of
    // stay are over. Reaching 2500 destroys it.
    EXPECT_THAT(OverTicks(6, [&] { return dragon.Transform.Pos.y; }), ElementsAre(500, 700, 700, 700, 1600, 2500));
    EXPECT_TRUE(dragon.IsDestroyed);
    EXPECT_EQ(Fight.Player().Dragon, nullptr);
}

TEST_F(Dragon, GoesWithItsPlayerButStaysReadable) {
    Fight.AddPlayer();
    Fight.Start();
    Fight.Hero(0).DoDie();
    Fight.Step(3);
    // The player's pointer still leads to the destroyed dragon, whereas flying out of a wingman
    // level clears it.
    EXPECT_TRUE(Fight.Player().Dragon->IsDestroyed);
}

class Wingman : public ActorTest {
protected:
    static constexpr int32_t FirstSkillId = 11;

    // Wingman kind 1 takes consecutive skills from 11 on, one per level, and the attributes of row
    // 2, whose hit points are 0.
    Wingman() {
        for (int32_t i = 0; i < WingmanEntity::MAX_LEVEL; ++i) Fight.AddSkill(FirstSkillId + i);
        Fight.AddAttributes(2).Hp = 0;
        Tuning.WingmanConfigList = {{1, FirstSkillId, 2}};
        Tuning.WingmanPosFront = {50, 100};
        Tuning.PlayerPosSkew = 10;
        Fight.AddOpponent();
        Fight.Start();
    }

    WingmanEntity& Add(int32_t playerId = 0) {
        Heroes().AddWingman(playerId, 1);
        // Relies on the newest wingman being the last in the list.
        return *Fight.All<WingmanEntity>().back();
    }
};

TEST_F(Wingman, HasOnlyTheSkillOfItsLevelEnabled) {
    WingmanEntity& wingman = Add();
    // All five skills are learnt from the outset and a level only moves the enabled mark. The
    // repeated 15 shows that a further level-up at the top changes nothing.
    for (const int32_t expected : {11, 12, 13, 14, 15, 15}) {
        ASSERT_EQ(wingman.Skiller.GetAllSkill().size(), 5U);
        for (const Skill* skill : wingman.Skiller.GetAllSkill()) EXPECT_EQ(skill->Enabled, skill->SkillId == expected);
        wingman.LevelUp();
    }
}

TEST_F(Wingman, FliesToItsStationAFifthFasterThanTheShip) {
    WingmanEntity& wingman = Add();
    EXPECT_EQ(wingman.Transform.Pos, LVector2(770, 610));
    // Puts it two ticks away: 1200 * 0.03 = 36 a tick leads from 698 to 734 and 770.
    wingman.Transform.Pos.x -= 72;
    EXPECT_THAT(OverTicks(2, [&] { return wingman.Transform.Pos.x; }), ElementsAre(734, 770));
    // The opponent's ship is at y 1780, and the same offset of 100 + 10 is added to it, not taken
    // off.
    EXPECT_EQ(Add(1).Transform.Pos, LVector2(770, 1890)) << "the station is not mirrored";
}

TEST_F(Wingman, OutlivesItsHitPointsButNotItsPlayer) {
    const WingmanEntity& wingman = Add();
    Fight.Step(2);
    EXPECT_FALSE(wingman.IsDestroyed);
    Fight.Player().IsDead = true;
    Fight.Step();
    EXPECT_TRUE(wingman.IsDestroyed);
}

TEST_F(Wingman, AnUnknownKindIsNamed) { EXPECT_ERROR(Heroes().AddWingman(0, 42), DataError, "wingman 42"); }

}  // namespace
}  // namespace tavro
