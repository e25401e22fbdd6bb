/*
 * Tests how enemies leave the fight: by berserk, death, escape, with their parent or as a
 * contested prop. The fixtures edit the enemy's rows, spawn from them and then step the fight or
 * call `DoDie` directly. Results are read from the kill and loot statistics, the assist gauge, the
 * recorded view calls and the entities left in the store. Later edits to the rows often reach
 * enemies already spawned, so the order of edits and spawns matters in several tests.
 */
#include "enemy_test.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/motion.h"
#include "fight/entities/prop_entity.h"

namespace tavro {
namespace {

/// A bullet that stays where it is made.
int32_t AddEffect(TestFight& fight, int32_t id) {
    // `NotDestroy` and the long flight keep the bullet in the store, where the tests count it and
    // read its position.
    BulletBoxInfo box;
    box.NotDestroy = true;
    box.PathInfoList.emplace_back().FlyDuration = 9000;
    return fight.AddBullet(id, {box}).BulletId;
}

/// A boss whose opening action 1 starts a countdown of one second.
class Berserk : public EnemyTest {
protected:
    Berserk() {
        Row.EnemyType = EnemyType::Boss;
        Ai().BerserkTime = 1;
        AddEvent(EnemyEventType::BossActive, 4);
        Stage().StartActionId = 1;
        Stage().ActionList = {2};
        // The boss and the sub-enemy get the same berserk actions: 7 opens the rage and 8 repeats.
        for (AiStageInfo* stage : {&Stage(), &Stage(0, SubRow)}) {
            stage->BerserkStartActionId = 7;
            stage->BerserkRepeatActionId = 8;
        }
    }

    // Gives the number of ticks it took; the tests depend on this count to time the countdown.
    int32_t TicksUntilBerserk(const EnemyEntity& boss) {
        return Fight.StepUntil([&] { return boss.IsInBerserk(); });
    }
};

TEST_F(Berserk, ComesWhenTheCountdownEndsAndTakesTheSubEnemiesAlong) {
    Tuning.BossBerserkSkillId = Fight.AddSkill(5).SkillId;
    Tuning.BerserkScreenEffectId = AddEffect(Fight, 1);
    Part(8).SkillId = Fight.AddSkill(6).SkillId;
    Stage().BerserkAnimDelay = 250;
    AddSubEnemy();
    const EnemyEntity& boss = Spawn();

    // One tick for the opening action that starts the countdown, then 34 of 30 ms, since 33 make
    // only 990 ms of the second.
    EXPECT_EQ(TicksUntilBerserk(boss), 1 + 34);
    EXPECT_TRUE(boss.SubEnemyList.front()->IsInBerserk());
    // Skill 5 comes from the tuning for bosses, skill 6 from the part that belongs to action 8.
    EXPECT_TRUE(boss.Skiller.GetSkill(5) && boss.Skiller.GetSkill(6));
    EXPECT_THAT(Fight.Calls.Of("BossActive"), ElementsAre(Format("BossActive({0}, 4)", boss.EntityId)));
    // The first call carries the delay from the boss's stage. The second is for the sub-enemy,
    // whose stage sets no delay.
    EXPECT_THAT(Fight.Calls.Of("BossBerserk"), ElementsAre("BossBerserk(250)", "BossBerserk(0)"));
    EXPECT_EQ(Fight.All<BulletEntity>().size(), 1U) << "one screen effect for the whole fight";
    EXPECT_THAT(ActionsOver(6, boss), ElementsAre(7, 8, 8, 8, 8, 8));
}

TEST_F(Berserk, APartMayPauseTheCountdown) {
    Part().PauseBerserkCountdown = true;
    // The countdown stands still while the marked part runs, which adds two ticks to the usual 1 +
    // 34.
    EXPECT_EQ(TicksUntilBerserk(Spawn()), 3 + 34);
}

TEST_F(Berserk, NeverComesWithoutATimeOrInAStageThatForbidsIt) {
    Stage().NoBerserk = true;
    const EnemyEntity& forbidden = Spawn();
    // Well beyond the 35 ticks after which the boss would otherwise have gone berserk.
    Fight.Step(50);
    EXPECT_FALSE(forbidden.IsInBerserk());

    // A negative time means no limit: the time left stays at the largest value instead of counting
    // down.
    Ai().BerserkTime = -1;
    const EnemyEntity& patient = Spawn();
    Fight.Step(3);
    EXPECT_EQ(patient.BerserkTimeLeft, LFloat::MaxValue);
}

TEST_F(Berserk, HoldsTheStageUnlessThatAllowsAnEnd) {
    EnemyEntity& boss = Spawn();
    TicksUntilBerserk(boss);
    boss.EndStage();
    EXPECT_EQ(boss.CurStageIndex, 0);

    // The flag is read when the stage is asked to end, so setting it in the middle of the rage
    // still works.
    Stage().BerserkCanEndStage = true;
    boss.EndStage();
    EXPECT_EQ(boss.CurStageIndex, 1);
}

TEST_F(Berserk, ASubEnemyJoinsInAfterItsStartAction) {
    // The copy is made before stage 0 is forbidden its berserk, so stage 1 still allows it.
    Stage(1, SubRow) = Stage(0, SubRow);
    Stage(1, SubRow).StartActionId = 9;
    Stage(0, SubRow).NoBerserk = true;
    AddSubEnemy();
    const EnemyEntity& boss = Spawn();
    TicksUntilBerserk(boss);

    EnemyEntity& sub = *boss.SubEnemyList.front();
    // Moves the sub-enemy to stage 1 while its boss is already raging. The start action 9 runs for
    // its two ticks, and only then does action 7 begin.
    sub.EndStage();
    EXPECT_THAT(ActionsOver(3, sub), ElementsAre(9, 9, 7));
}

TEST_F(Berserk, WithoutARepeatActionTheBossVanishesUncounted) {
    Stage().BerserkRepeatActionId = 0;
    const EnemyEntity& boss = Spawn();
    TicksUntilBerserk(boss);
    // With no action to repeat, the boss is destroyed two ticks into its rage, and the kill
    // statistics do not count it.
    EXPECT_EQ(Fight.StepUntil([&] { return boss.IsDestroyed; }), 2);
    EXPECT_EQ(Statistics().GetKilledCount(KilledCountType::Boss), 0);
}

class EnemyDeath : public EnemyTest {
protected:
    EnemyDeath() {
        Fight.SetUpData.EnableLoot = true;
        Fight.EnemyAttributes.LootCoin = 3;
        Fight.EnemyAttributes.AssistPoint = 40;
    }

    // Checks totals since the start of the test, so `kills` is the number of rewarded deaths so
    // far: 2 stands for 6 coins and 80 assist points. With 0 it proves that nothing was given.
    void ExpectRewards(int32_t kills) {
        EXPECT_EQ(Statistics().GetEnemyKillCount(Row.EnemyId), kills);
        EXPECT_EQ(Statistics().GetPropCreateCount(TestFight::CoinId), 3 * kills);
        EXPECT_EQ(Fight.Player().AssistSkiller->Point, 40 * kills);
    }
};

TEST_F(EnemyDeath, GivesItsRewardsOnceAndLeavesWhenItsDieActionEnds) {
    AddMarkerSkill(5, SkillTriggerType::Die);
    Stage().CommonSkillList = {5};
    Stage().DieActionId = 9;
    EnemyEntity& enemy = Spawn({.StartPos = SpawnPos, .IsLoot = true, .IsCreateByLevelPart = true});
    Strike(enemy, 5000);
    Fight.Step();
    // The strike has already killed the enemy; this second death must not double the rewards or
    // cast the die skill again.
    enemy.DoDie();

    ExpectRewards(1);
    EXPECT_EQ(MarkedCasts(), 1);
    EXPECT_EQ(Statistics().GetLevelEnemyKillCount(), 1);
    // The body stays while action 9 plays, but its box is already out of use and it takes no more
    // force. It is destroyed one tick after the action's last.
    EXPECT_TRUE(enemy.BoundingBox.NoNeed);
    EXPECT_THAT(ActionsOver(1, enemy), ElementsAre(9));
    EXPECT_FALSE(enemy.IsDestroyed || enemy.ReceiveForceAttack);
    Fight.Step();
    EXPECT_TRUE(enemy.IsDestroyed);
}

TEST_F(EnemyDeath, SoundsAndCountsByItsKind) {
    for (const EnemyType type : {EnemyType::Elite, EnemyType::SkillBall, EnemyType::Boss}) {
        Row.EnemyType = type;
        // Without a sound of its own the stage leaves the choice to the enemy's kind; 77 takes the
        // place of that default.
        Stage().DieSoundId = type == EnemyType::Boss ? 77 : 0;
        Spawn().DoDie();
    }
    EXPECT_THAT(Fight.Calls.Of("PlaySound"), ElementsAre("PlaySound(EnemyDie)", "PlaySound(BallDie)", "PlaySound(77)"));
    EXPECT_EQ(Fight.Calls.Of("NoticeBossDie").size(), 1U);
    // The skill ball's death adds to none of the three counts, normal ones included.
    EXPECT_EQ(Statistics().GetKilledCount(KilledCountType::Normal), 0);
    EXPECT_EQ(Statistics().GetKilledCount(KilledCountType::Elite), 1);
    EXPECT_EQ(Statistics().GetKilledCount(KilledCountType::Boss), 1);
}

TEST_F(EnemyDeath, AnEscapeCountsButGivesNothing) {
    struct Case {
        LVector2 Pos;
        bool Escapes;
    };
    // The limits themselves already count as outside: -1000 escapes and -999 does not, likewise
    // 3000 and 2999. Height has no such limit at the top, as y 9000 shows.
    const Case cases[] = {
        {{0, -1000}, true}, {{0, -999}, false}, {{-1000, 0}, true}, {{3000, 0}, true}, {{2999, 9000}, false}};
    for (const auto& [pos, escapes] : cases) {
        const EnemyEntity& enemy = Fight.SpawnEnemy(pos);
        Fight.Step();
        EXPECT_EQ(enemy.IsDestroyed, escapes) << pos.ToString();
    }
    ExpectRewards(0);
    // The three escapes appear as normal kills although `ExpectRewards(0)` finds no kill for the
    // enemy's own id.
    EXPECT_EQ(Statistics().GetKilledCount(KilledCountType::Normal), 3);
}

TEST_F(EnemyDeath, TheEscapeLineMayBeMovedAndDoesNotHoldForBosses) {
    Ai().CustomEscape = true;
    // Puts the line exactly at the spawn height, so an ordinary enemy escapes in its first tick
    // while a boss in the same place stays.
    Ai().CustomEscapePos = SpawnPos.y;
    const EnemyEntity& ordinary = Spawn();
    Row.EnemyType = EnemyType::Boss;
    const EnemyEntity& boss = Spawn();
    Fight.Step();
    EXPECT_TRUE(ordinary.IsDestroyed);
    EXPECT_FALSE(boss.IsDestroyed);
}

TEST_F(EnemyDeath, ThrowsEachCoinWithItsOwnAngleSpeedAndTime) {
    // Three coins take three draws as long as speed and duration are not tuned.
    EXPECT_EQ(DrawsDuring([&] { Spawn().DoDie(); }), 3);

    Tuning.LootBornSpeedRange = {500, 900};
    Tuning.LootBornDurationRange = {1, 2};
    Ai().CustomLootPropId = MarkerPropId;
    SeedDice();
    Spawn().DoDie();
    Fight.Step(2);

    const std::vector<PropEntity*> props = Fight.All<PropEntity>();
    ASSERT_EQ(props.size(), 6U);
    // The first three props belong to the enemy killed above. For each coin `Dice` has to be asked
    // for angle, speed and duration in this order, as the fight did.
    for (const PropEntity* coin : std::span(props).last(3)) {
        const int32_t deg = Dice.Range(0, 360);
        const LVector2 velocity = VectorAlong(deg, Dice.Range(LFloat(500), LFloat(900)));
        // The coin flies one tick at full speed and is then braked so as to stop after its
        // duration. At 600 for 1.5 s it loses 12 a tick, so it moves 18 and then 17.64.
        const LVector2 slowed = velocity + -velocity / Dice.Range(LFloat(1), LFloat(2)) * TickLength;
        EXPECT_EQ(coin->PropId, MarkerPropId);
        EXPECT_EQ(coin->Transform.Pos, SpawnPos + velocity * TickLength + slowed * TickLength);
    }
}

TEST_F(EnemyDeath, DropsNothingUnlessTheFightThePlacementAndTheAiAllAllowIt) {
    // Each of the three deaths has a different switch turned off and the other two on.
    Spawn({.IsLoot = false}).DoDie();
    Ai().NoLoot = true;
    Spawn().DoDie();
    Ai().NoLoot = false;
    Fight.SetUpData.EnableLoot = false;
    Spawn().DoDie();
    EXPECT_THAT(Fight.All<PropEntity>(), IsEmpty());
}

TEST_F(EnemyDeath, ADieSkillThatDestroysItDoesNotCutTheDeathShort) {
    Row.BoundingCenter = {10, 20};
    Stage().DieEffectId = AddEffect(Fight, 1);
    Spawn().DoDie();

    AddMarkerSkill(5, SkillTriggerType::Die).ResultType = SkillResultType::Destroy;
    Stage().CommonSkillList = {5};
    EnemyEntity& enemy = Spawn();
    Fight.Step();
    enemy.DoDie();

    EXPECT_TRUE(enemy.IsDestroyed);
    ExpectRewards(2);
    const std::vector<BulletEntity*> effects = Fight.All<BulletEntity>();
    ASSERT_EQ(effects.size(), 2U);
    // The first effect appears at the box's centre, (720, 1500) plus (10, 20). For the enemy that
    // its own skill destroyed, the effect appears at the bare position.
    EXPECT_EQ(effects[0]->Transform.Pos, LVector2(730, 1520));
    EXPECT_EQ(effects[1]->Transform.Pos, SpawnPos);
}

TEST_F(EnemyDeath, ALimbHurtsItsParentOnlyWhenThereIsASkillForIt) {
    Fight.AddAttributes(7).Hp = 300;
    SubRow.AttributeId = 7;
    for (int32_t i = 0; i < 3; ++i) AddSubEnemy(SubEnemyType::DamageWhenDie);
    const EnemyEntity& parent = Spawn();

    parent.SubEnemyList[0]->DoDie();
    // With no skill tuned the limb's death still counts as a kill but leaves the parent unhurt.
    EXPECT_EQ(parent.Attribute->CurHp, 1000);
    EXPECT_EQ(Statistics().GetKilledCount(KilledCountType::Normal), 1);

    Tuning.HurtParentSkillId = Fight.AddSkill(5, {SkillPartInfo()}).SkillId;
    parent.SubEnemyList[1]->DoDie();
    // The parent loses the limb's full 300 hit points.
    EXPECT_EQ(parent.Attribute->CurHp, 700);

    // An id without a skill behind it raises an error that names it, unlike the untuned case
    // above, which passes quietly.
    Tuning.HurtParentSkillId = 66;
    EXPECT_ERROR(parent.SubEnemyList[2]->DoDie(), DataError, "66");
}

TEST_F(EnemyDeath, SubEnemiesGoWithTheirParentUnrewardedAfterOneLastStep) {
    Part(1, SubRow).MoveParameter = {100, 0};
    AddSubEnemy();
    EnemyEntity& parent = Spawn();
    parent.DoDie();
    Fight.Step(2);

    const EnemyEntity& sub = *parent.SubEnemyList.front();
    EXPECT_TRUE(sub.IsDestroyed);
    // At 100 a second the sub-enemy moves 3 from x 720, once only, although two ticks have passed.
    EXPECT_EQ(sub.Transform.Pos.x, 723);
    ExpectRewards(1);
}

TEST_F(EnemyDeath, APassedBlockKillsOnlyItsOwnMarkedEnemies) {
    const EnemyEntity& own = Spawn({.CreateBlockIndex = 2});
    const EnemyEntity& other = Spawn({.CreateBlockIndex = 3});
    Fight.World().EnemySystem->NoticeBlockPass(2);
    EXPECT_FALSE(own.IsDead);

    // Both enemies already exist, so the flag is evidently read when the block is passed and not
    // at the spawn.
    Ai().DieWhenBlockPass = true;
    Fight.World().EnemySystem->NoticeBlockPass(2);
    EXPECT_TRUE(own.IsDead);
    EXPECT_FALSE(other.IsDead);
}

TEST_F(EnemyDeath, ScoresOnlyWhenSomeoneHasHitIt) {
    Ai().ScoreMatchScore = 30;
    Row.PlaneBattleScore = 7;
    for (const LevelSpecialMode mode : {LevelSpecialMode::ScoreMatch, LevelSpecialMode::PlaneBattle}) {
        Fight.Level.LevelSpecialMode = mode;
        // This one dies unhit and must add nothing; the second is struck for 1 first and scores.
        // Each mode reads its own field, so the totals are a single 30 and a single 7.
        Spawn().DoDie();
        EnemyEntity& enemy = Spawn();
        Strike(enemy, 1);
        enemy.DoDie();
    }
    EXPECT_EQ(Statistics().GetScoreMatch(0), 30);
    EXPECT_EQ(Fight.Calls.Of("NoticeScoreMatch").size(), 1U);
    EXPECT_EQ(Level().PlaneBattleScore, 7);
}

TEST_F(EnemyDeath, AHitShakesItForTheTunedTime) {
    Tuning.EnemyFlashShakeDuration = 50;
    EnemyEntity& enemy = Spawn();
    Strike(enemy, 1);
    // Each tick takes 30 from the 50, giving 20 and then -10. Once below zero the time is no
    // longer reduced.
    EXPECT_THAT(OverTicks(3, [&] { return enemy.DamageShakeTime; }), ElementsAre(20, -10, -10));
}

/// A prop that takes two hits, and whose skill wounds the winner's hero.
class ContestedProp : public EnemyTest {
protected:
    ContestedProp() : EnemyTest(false) {
        Fight.AddOpponent();
        Row.EnemyType = EnemyType::PvpProp;
        // For this kind the hit points are the number of hits one side needs, whatever the damage.
        Fight.EnemyAttributes.Hp = 2;
        Tuning.PvpPropInfoList = {{0, "", "", 5, 0}};

        SkillPartInfo& part = AddMarkerSkill(5, SkillTriggerType::PvpPropDie);
        part.PickerType = SkillPickerType::FromTrigger;
        part.ResultType = SkillResultType::LossHp;
        part.ResultSelector = 0;
        // Half of the hero's 1000 hit points, which leaves the 500 that `ExpectWinner` looks for.
        part.ResultValue = LFloat::half;
        Stage().CommonSkillList = {5};
        Fight.Start();
    }

    EnemyEntity& SpawnAndStrike(std::initializer_list<int32_t> strikers) {
        EnemyEntity& prop = Spawn();
        // The strikes all fall before the one tick, so they are judged together and their order
        // gives no side an edge.
        for (const int32_t player : strikers) Strike(prop, 500, player);
        Fight.Step();
        return prop;
    }

    void ExpectWinner(int32_t player) {
        // The winner is the side that bears the skill's wound and gets the 5 from the prop's
        // tuning row; the other hero stays whole.
        EXPECT_EQ(Fight.Hero(player).Attribute.CurHp, 500);
        EXPECT_EQ(Fight.Player(player).AiStrongTime, 5);
        EXPECT_EQ(Fight.Hero(1 - player).Attribute.CurHp, 1000);
    }
};

TEST_F(ContestedProp, GoesToTheSideThatFirstLandsEnoughHits) {
    EnemyEntity& prop = SpawnAndStrike({0, 1});
    EXPECT_FALSE(prop.IsDead);
    // One hit from each side does not add up to two: hits are counted per side and the prop's own
    // value stays untouched.
    EXPECT_EQ(prop.Attribute->CurHp, 2);
    EXPECT_EQ(prop.BoundingBox.Group2, CollisionGroup::TeamABody);

    // A strike of 1 counts as much as the earlier ones of 500, so player 1 now has two hits
    // against one.
    Strike(prop, 1, 1);
    Fight.Step();
    EXPECT_TRUE(prop.IsDead);
    ExpectWinner(1);
}

TEST_F(ContestedProp, ATieIsDrawn) {
    // Both sides reach two hits in the same tick. The winner then comes from the fight's first
    // draw after this seeding, which `Dice` repeats below.
    SeedDice();
    SpawnAndStrike({0, 1, 0, 1});
    ExpectWinner(Dice.Range(0, 2));
}

}  // namespace
}  // namespace tavro
