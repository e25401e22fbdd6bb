/*
 * Checks how a ship's heroes stand, move, show themselves and die, by stepping a small fight and
 * comparing positions, random draws, recorded calls and hashes. The fixture gives the slots
 * distances that tell them apart, and most tests change tuning or table rows before starting the
 * fight. Positions are often read relative to the ship. Where chance plays a part, Dice is asked
 * for the same values in the same order as the fight drew them, or the draws are only counted. The
 * expected numbers rely on ticks of 30 ms and on Raw values being thousandths.
 */
#include "actor_test.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/motion.h"

namespace tavro {
namespace {

class Hero : public ActorTest {
protected:
    Hero() {
        // Added to the y of every slot, the centre's included, so a front hero stands 100 + 10 =
        // 110 from its ship.
        Tuning.PlayerPosSkew = 10;
        Tuning.MinorHeroSkewFront = {0, 100};
        Tuning.MinorHeroSkewSide = {80, 20};
        Tuning.MinorHeroSkewBackSide = {40, -60};
    }

    /// Starts with the centre hero and one in the front slot, which it gives.
    HeroEntity& StartWithFrontHero() {
        Fight.AddHero();
        Fight.Start();
        // Index 0 is the centre hero, so the one added here comes next.
        return Fight.Hero(1);
    }

    // Reads both positions at the moment of the call, so a ship that has moved does not disturb
    // the result.
    static LVector2 OffsetOf(const HeroEntity& hero) { return hero.Transform.Pos - hero.BelongPlayer->Transform.Pos; }
    HeroInfo& Row() { return Fight.GetRow<HeroInfo>(TestFight::HeroId); }
};

TEST_F(Hero, StandsInItsSlotMirroredForTheOpponent) {
    Fight.AddOpponent();
    // i / 5 is 0 for the first five heroes and 1 for the rest. With its centre hero each side then
    // fills all six slots.
    for (int32_t i = 0; i < 10; ++i) Fight.AddHero(i / 5);
    Fight.Start();

    // Ordered by HeroIndex, which counts from 1: front, two sides, centre, two backs. Each is the
    // tuning value plus 10 in y, so {40, -60} becomes {40, -50}.
    const LVector2 slots[] = {{0, 110}, {80, 30}, {-80, 30}, {0, 10}, {40, -50}, {-40, -50}};
    for (const HeroEntity* hero : Fight.All<HeroEntity>()) {
        const LVector2 slot = slots[hero->HeroIndex - 1];
        const bool isOpponent = hero->EntityTeam == EntityTeam::B;
        // Mirroring negates both axes, the skew included: {80, 30} becomes {-80, -30}.
        EXPECT_EQ(OffsetOf(*hero), isOpponent ? -slot : slot) << hero->HeroIndex;
        EXPECT_EQ(hero->PrefabName, isOpponent ? "hero_0_front" : "hero_0");
    }
}

TEST_F(Hero, WhileTheLevelWaitsItsScaleSpreadsTheSlotButNotTheBase) {
    Fight.Level.NoStartAnim = false;
    Tuning.LevelStartWaitTime = 3;
    Tuning.LevelStartHeroScale = LFloat::Raw(1500);
    const HeroEntity& hero = StartWithFrontHero();
    // Before the first tick the front hero still stands where the centre hero does, with the base
    // skew alone.
    EXPECT_EQ(OffsetOf(hero), LVector2(0, 10));
    Fight.Step();
    // Only the slot is scaled: 100 * 1.5 + 10 = 160. Scaling the base as well would give 165.
    EXPECT_EQ(OffsetOf(hero), LVector2(0, 160));
}

TEST_F(Hero, RepeatsTheShipsStepAfterItsDelay) {
    const HeroEntity& hero = StartWithFrontHero();
    // Fills the trail of past steps, so that even a delay of 9 has a step to repeat.
    Fight.Step(12);

    // A delay of none, or of more than the trail holds, means this tick's step.
    const std::pair<int32_t, int32_t> delayAndLag[] = {{2, 2}, {9, 9}, {10, 0}, {0, 0}, {-1, 0}};
    for (const auto& [delay, lag] : delayAndLag) {
        Tuning.MinorHeroMoveDelayTimeRange = {delay, delay};
        const LFloat startX = hero.Transform.Pos.x;
        Fight.Move(startX.ToInt() + 20, 500);
        Fight.Step();
        // The centre hero keeps to the ship without any lag, whatever the delay.
        EXPECT_EQ(OffsetOf(Fight.Hero(0)), LVector2(0, 10));
        // Counted from after the step that moved the ship, so 0 means that the hero moved in the
        // same tick.
        EXPECT_EQ(Fight.StepUntil([&] { return hero.Transform.Pos.x == startX + 20; }), lag) << delay;
        // Longer than the longest lag of 9, so the hero has caught up before the next case begins.
        Fight.Step(12);
    }
}

TEST_F(Hero, DriftsTowardADrawnPointOverADrawnNumberOfTicks) {
    Tuning.MinorHeroShakeRange = 20;
    Tuning.MinorHeroDecideShakeTimeRange = {10, 10};
    HeroEntity& hero = StartWithFrontHero();
    // Puts the hero off its slot, to show that the drift aims at a point around the slot and not
    // around the hero.
    hero.Transform.Pos.x += 5;

    SeedDice();
    Fight.Step();
    // The target lies within 20 of the slot and the hero is already 5 to the right, so the way
    // left is -20 - 5 to 20 - 5. Two separate statements keep x drawn before y; as arguments of
    // one call their order would not be fixed.
    const LFloat wayX = Dice.Range(LFloat(-25), LFloat(15));
    const LFloat wayY = Dice.Range(LFloat(-20), LFloat(20));
    // Ten ticks of 30 ms are 0.3 seconds, over which the whole way is spread.
    const LVector2 speed = LVector2(wayX, wayY) / LFloat::Raw(300);
    EXPECT_EQ(OffsetOf(hero), LVector2(5, 110) + speed * TickLength);
    EXPECT_EQ(DrawsInTicks(9), 0);
    // Two draws are x and y alone: the number of ticks costs none when both ends of its range are
    // equal.
    EXPECT_EQ(DrawsInTicks(1), 2);
}

TEST_F(Hero, AfterAWaitRedrawsItsDriftEveryTickUntilItHasCaughtUp) {
    Tuning.MinorHeroShakeRange = 20;
    Tuning.MinorHeroDecideShakeTimeRange = {10, 10};
    StartWithFrontHero();
    Level().SetWait(TickLength * 30);
    Fight.Step(29);
    // Two draws in each of four ticks. This fits a due time that moves on by 10 ticks a draw,
    // through 10, 20, 30 and 40, instead of starting afresh when the wait ends; the next seven
    // ticks are then quiet.
    EXPECT_EQ(DrawsInTicks(4), 8);
    EXPECT_EQ(DrawsInTicks(7), 0);
}

TEST_F(Hero, TheCentreHeroDrawsADelayUnlessItIsHeld) {
    Tuning.MinorHeroMoveDelayTimeRange = {1, 5};
    Tuning.MinorHeroShakeRange = 20;
    Fight.Start();
    // One draw a tick is the delay. The shake range is set too, but the centre hero does not
    // drift, or there would be more.
    EXPECT_EQ(DrawsInTicks(3), 3);
    Fight.Hero().Attribute.OnControlAdded(ControlType::Stun);
    EXPECT_EQ(DrawsInTicks(3), 0);
}

TEST_F(Hero, ConfusedWandersInStraightLegs) {
    Tuning.ConfuseMoveTimeRange = {3, 3};
    Tuning.ConfuseMoveSpeed = 10;
    Fight.Start();
    HeroEntity& hero = Fight.Hero();
    hero.Attribute.OnControlAdded(ControlType::Confuse);

    SeedDice();
    // Three ticks finish the first leg and the fourth begins the second, so exactly two headings
    // are drawn.
    Fight.Step(4);
    const LVector2 firstLeg = VectorAlong(Dice.Range(0, 360), 10);
    const LVector2 secondLeg = VectorAlong(Dice.Range(0, 360), 10);
    // The speed counts per tick, not per second: three steps of 10 and then one of 10. The
    // starting y of 510 includes the skew of 10.
    EXPECT_EQ(hero.Transform.Pos, LVector2(720, 510) + firstLeg * 3 + secondLeg);
}

TEST_F(Hero, ConfusedTurnsBackFromTheBorders) {
    Tuning.ConfuseMoveTimeRange = {1, 1};
    Tuning.ConfuseMoveSpeed = 10;
    Fight.Start();
    HeroEntity& hero = Fight.Hero();
    hero.Attribute.OnControlAdded(ControlType::Confuse);

    // A heading drawn without regard to the borders would pass both checks by luck a quarter of
    // the time, hence many legs of one tick each.
    for (int32_t leg = 0; leg < 20; ++leg) {
        hero.Transform.Pos = {1500, 0};  // Beyond the right border, and right on the lower one.
        Fight.Step();
        EXPECT_LE(hero.Transform.Pos.x, 1500);
        EXPECT_GE(hero.Transform.Pos.y, 0);
    }
}

TEST_F(Hero, IsCarriedEvenWhileStunned) {
    Fight.Start();
    HeroEntity& hero = Fight.Hero();
    EnemyEntity& carrier = Fight.SpawnEnemy({300, 900});
    hero.Attribute.OnControlAdded(ControlType::Stun);
    // Takes the id of any entity that carries the hero, here an enemy's, in spite of the name.
    hero.PositionBulletId = carrier.EntityId;
    Fight.Step();
    EXPECT_EQ(hero.Transform.Pos, LVector2(300, 900));

    carrier.DoDestroy();
    Fight.Step();
    // Once the carrier is gone the id is reset in the hero's next tick, so it does not keep naming
    // a destroyed entity.
    EXPECT_EQ(hero.PositionBulletId, -1);
}

TEST_F(Hero, ShowsTheFirstAnimationOfASkillPartAndASkinThatOutlastsIt) {
    // Only the second row fits skill 5, part 1 first. Picking either of the others would run for
    // 900 ms and still show Skill in the third tick.
    Row().SkillAnimInfoList = {{5, 2, {{"other", 900}}, "", 0},
                               {5, 1, {{"raise", 30}, {"strike", 20}}, "angry", 100},
                               {5, 1, {{"later", 900}}, "", 0}};
    Fight.Start();
    HeroEntity& hero = Fight.Hero();
    hero.EntityView = &View;
    const auto state = [&] { return hero.AnimationState; };
    using enum AnimationStateType;

    hero.SetSkillShow(5, 1);
    EXPECT_THAT(OverTicks(3, state), ElementsAre(Skill, Skill, Idle));
    // Three ticks are 90 ms, so the skin of 100 ms is still on although the animation has ended.
    EXPECT_THAT(Fight.Calls.Of("ChangeSkin"), ElementsAre("ChangeSkin(angry)"));

    // A custom animation cuts a skill animation short, and does not hold up the skin.
    hero.SetSkillShow(5, 2);
    hero.SetCustomAnim("cheer", 60);
    EXPECT_THAT(OverTicks(3, state), ElementsAre(Custom, Custom, Idle));
    EXPECT_THAT(Fight.Calls.Of("ChangeSkin"), ElementsAre("ChangeSkin(angry)", "ChangeSkin(normal)"));
}

TEST_F(Hero, ItsSuitReplacesBulletModelsByTheFirstMatch) {
    Row().SuitReplaceInfoList = {
        {1, {{"arrow", "wrong"}}}, {2, {{"arrow", "gold"}, {"arrow", "twice"}}}, {2, {{"bolt", "later"}}}};
    Fight.HeroData().HeroSuit = 2;
    Fight.Start();
    EXPECT_EQ(Fight.Hero().GetSuitReplacePrefab("arrow"), "gold");
    EXPECT_EQ(Fight.Hero().GetSuitReplacePrefab("bolt"), "bolt");
}

TEST_F(Hero, ShowsItsUltimateOnlyWhenASkillTakesTheBall) {
    AddMarkerSkill(5, SkillTriggerType::Ball);
    Fight.HeroData().AddSkill(5);
    HeroEntity& heroWithoutSkill = StartWithFrontHero();

    // Both heroes are triggered, and the single recorded call belongs to the centre hero, which
    // has the skill.
    heroWithoutSkill.TriggerUltraSkill(0);
    Fight.Hero(0).TriggerUltraSkill(0);
    EXPECT_THAT(Fight.Calls.Of("ReleaseUltraSkill"), ElementsAre("ReleaseUltraSkill(2)"));
}

TEST_F(Hero, DiesInItsTickAndTheLastDeathEndsItsPlayer) {
    CameraEventInfo shake;
    shake.EventType = CameraEventType::Shake;
    shake.ShakeName = "death";
    Tuning.HeroDieCameraEvent = Fight.AddCamera(1, {shake}).CameraId;
    Tuning.AssistSkillDiePoint = 150;
    AddMarkerSkill(5, SkillTriggerType::Die);
    Fight.HeroData().AddSkill(5);
    Fight.HeroData().HeroGender = HeroGender::Female;
    HeroEntity& second = StartWithFrontHero();
    HeroEntity& first = Fight.Hero(0);
    GamePlayer& player = Fight.Player();

    Fight.Step(4);
    // Writing the hit points directly leaves the death to the hero's own next tick.
    first.Attribute.CurHp = 0;
    Fight.Calls.All.clear();
    Fight.Step();
    EXPECT_THAT(Fight.Calls.All, ::testing::IsSupersetOf({"ShakeCamera(death)", "RemoveView(2)", "NoticeHeroDie(0, 2)",
                                                          "PlaySound(HeroDieFemale)"}));
    EXPECT_TRUE(first.IsDestroyed && first.IsBeIgnored());
    EXPECT_EQ(MarkedCasts(), 1);
    EXPECT_EQ(player.AssistSkiller->Point, 150);
    // Ticks count from 0, so the fifth step is tick 4.
    EXPECT_EQ(Statistics().GetFightContribution().At(first.EntityId, "hero").DieTick, 4);
    EXPECT_FALSE(player.IsDead);

    // Called directly, the death takes effect at once, without a step.
    second.DoDie();
    EXPECT_TRUE(player.IsDead);
    EXPECT_THAT(player.DeadHeroList, ElementsAre(&first, &second));
    EXPECT_EQ(Fight.Calls.Of("PlaySound").back(), "PlaySound(HeroDie)");
}

TEST_F(Hero, FindsItsShipWhenThePlayerIdIsNoPositionInTheList) {
    Fight.Start();
    GamePlayer& guest = Heroes().CreatePlayer(5, 0, 0, true, 0, false);
    const auto data = std::make_shared<FightHeroData>(Fight.HeroData());
    // A copy, so that the new player index does not reach the data of the hero already in the
    // fight.
    data->PlayerIndex = 5;

    const HeroEntity& hero = Heroes().AddHero(data, 4, EntityTeam::A, 5);
    guest.CreateAssistSkiller(nullptr);
    EXPECT_EQ(hero.BelongPlayer, &guest);
    EXPECT_EQ(guest.AssistSkiller->BelongPlayer, &guest);
}

TEST_F(Hero, AMissingRowIsNamed) {
    Fight.Start();
    const auto data = std::make_shared<FightHeroData>(Fight.HeroData());
    data->HeroId = 77;
    EXPECT_ERROR(Heroes().AddHero(data, 1, EntityTeam::A, 0), DataError, "77");
}

TEST_F(Hero, HashesAnUnsetAnimationNameUnlikeAnEmptyOne) {
    Fight.Start();
    HeroEntity& hero = Fight.Hero();
    const int32_t unset = HashOf(hero);
    EXPECT_THAT(DumpOf(hero), HasSubstr("\nCustomAnimName:\n"));

    hero.SetCustomAnim("", 0);
    // An exact difference also shows that no other hashed field changed; hence the duration of 0.
    EXPECT_EQ(HashOf(hero) - unset, 371857150 * 3);  // The second field takes the second prime.
}

}  // namespace
}  // namespace tavro
