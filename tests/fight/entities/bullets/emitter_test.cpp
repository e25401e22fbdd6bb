/*
 * Checks how a bullet row is turned into bullets: when they are released, where and at which
 * heading they start, and which look they get. Most tests adjust one row that starts as a
 * motionless bullet, emit it from the hero or the enemy, and read the bullets that result. With a
 * delay, gap or loop, an emitter entity stays in the fight and releases later; otherwise the
 * release is over before Emit returns.
 */
#include "fight/entities/duel.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;

class Emitter : public Duel {
protected:
    /// The ticks, counted from 1, in which new bullets appear.
    std::vector<int> ReleaseTicks(int ticks) {
        std::vector<int> releases;
        for (int tick = 1; tick <= ticks; ++tick) {
            // Compares counts, so this holds only while no bullet goes away in a tick that also
            // releases one. The motionless bullets of these tests last.
            const size_t before = Bullets().size();
            fight.Step();
            if (Bullets().size() > before) releases.push_back(tick);
        }
        return releases;
    }

    bool IsEmitting() { return !fight.All<BulletBoxEntity>().empty(); }

    BulletBoxInfo box = StillBullet();
};

TEST_F(Emitter, ReleasesAWholeComboAtOnceWithOneSound) {
    box.ComboNum = 3;
    box.BulletBoxSkew = {5, 5};
    box.ReleasePosition = {20, 0};
    Emit(box, hero, From({100, 100}, AddSkill({}, SkillType::General)));

    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 3U);
    EXPECT_EQ(bullets[0]->Transform.Pos, LVector2(105, 105));
    // 100 + 5 of box skew + 2 * 20 of release position, which is applied once per place in the
    // combo, counted from 0.
    EXPECT_EQ(bullets[2]->Transform.Pos, LVector2(145, 105));
    EXPECT_EQ(bullets[2]->ComboIndex, 2);
    EXPECT_THAT(fight.Calls.Of("PlaySound"), ElementsAre("PlaySound(Bullet)"));
    EXPECT_FALSE(IsEmitting());
}

TEST_F(Emitter, KeepsItsDelayGapAndLoops) {
    box.ActiveDelay = 50;
    box.ComboNum = 3;
    box.GapTime = 100;
    box.LoopCount = 2;
    box.LoopDelay = 150;
    Emit(box, hero, {});
    // Each wait starts at the tick of the last release and is rounded up to whole ticks of 30 ms:
    // 50 takes 2, a gap of 100 takes 4 and the loop delay of 150 takes 5. Time beyond a wait is
    // not carried over.
    EXPECT_THAT(ReleaseTicks(23), ElementsAre(2, 6, 10, 15, 19, 23));
    EXPECT_FALSE(IsEmitting());
}

TEST_F(Emitter, AComboOfNoneReleasesOneOnlyWhenItHasAGap) {
    box.ComboNum = 0;
    box.ReleaseSoundId = 44;
    Emit(box, hero, {});
    // Nothing is released, yet the sound of the release is still played.
    EXPECT_TRUE(Bullets().empty());
    EXPECT_THAT(fight.Calls.Of("PlaySound"), ElementsAre("PlaySound(44)"));

    box.GapTime = 10;
    Emit(box, hero, {});
    EXPECT_EQ(Bullets().size(), 1U);
}

TEST_F(Emitter, FollowsItsOwnerUnlessTheRowSaysNot) {
    // Leaves a moment between emitting and releasing in which the owner can move.
    box.ActiveDelay = 30;
    Emit(box, enemy, From({700, 1400}));
    box.BoxFollowBelong = false;
    Emit(box, enemy, From({700, 1400}));
    enemy.Transform.Pos.x += 100;
    // Updates the bullets alone, so the enemy does not move by itself in between.
    fight.World().BulletSystem->DoUpdate(LFloat::Raw(30));

    EXPECT_EQ(Bullets().at(0)->Transform.Pos, LVector2(800, 1400));
    EXPECT_EQ(Bullets().at(1)->Transform.Pos, LVector2(700, 1400));
}

TEST_F(Emitter, NoticesTheEndOfTheRushStageOnlyAfterItsDelay) {
    box.ActiveDelay = 60;
    box.DieWhenRushStageEnd = true;
    Emit(box, hero, {});
    // The delay of 60 ms is two ticks. The emitter stays through them and then goes without a
    // release.
    EXPECT_EQ(fight.StepUntil([&] { return !IsEmitting(); }), 2);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(Emitter, TurnsAnEnemysBulletsRoundOnlyOnce) {
    box.StartDeg = 10;
    BulletEntity& parent = Fire(box, enemy, {});
    EXPECT_EQ(parent.Transform.Deg, LFloat(190));

    box.StartDegBase = true;
    // The parent's 190 already holds the half turn, so only the 10 is added. Turning again would
    // give 20.
    EXPECT_EQ(Fire(box, enemy, {.FollowBullet = &parent}).Transform.Deg, LFloat(200));
    enemy.Transform.Deg = 30;
    // Without a parent the base is the enemy's own heading: 30 + 10 + 180 = 220.
    EXPECT_EQ(Fire(box, enemy, {}).Transform.Deg, LFloat(220));
}

TEST_F(Emitter, DrawsThePositionBeforeTheHeading) {
    box.ReleasePositionType = ReleasePositionType::Random;
    box.ReleasePosition = {5, 5};
    box.RandomStartDeg = true;
    box.StartDegRange = 100;
    fight.Random().InitSeed(1);  // Draws 16838, 1907990780 and 2766160919.
    const BulletEntity& bullet = Fire(box, hero, {});
    // Each draw is reduced to the width of its range in thousandths and added to the lower end.
    // For -5 to 5 that is 10000: 16838 leaves 6838, and 1907990780 leaves 780.
    EXPECT_EQ(bullet.Transform.Pos, LVector2::Raw(6838 - 5000, 780 - 5000));
    // 2766160919 modulo 100000 leaves 60919, a heading of 60.919 degrees. Drawing the heading
    // first would shift all three values.
    EXPECT_EQ(bullet.Transform.Deg, LFloat::Raw(60'919));
}

TEST_F(Emitter, BadRowsRaiseErrorsThatNameThem) {
    EXPECT_ERROR(Emit(box, hero, {.SkillId = 777}), DataError, "777");
    EXPECT_ERROR(Emit(BulletBoxInfo(), hero, {}), DataError, "without path segments");
    box.RandomStartDeg = true;
    // StartDeg is the lower end of the random heading and StartDegRange the upper end, not a
    // width, so 20 with a range left at 0 is refused.
    box.StartDeg = 20;
    EXPECT_ERROR(Emit(box, hero, {}), OutOfRangeError, "min:20 cannot be greater than max:0");
}

TEST_F(Emitter, TellsTheViewWhoseBulletItIsAndWhichLookToUse) {
    EXPECT_FALSE(Fire(box, hero, {}).HasView);
    box.PrefabName = "spark";
    box.LowQualityPrefab = true;
    // The row offers a low quality model, but it is used only once the view itself is set to low
    // quality.
    EXPECT_EQ(Fire(box, hero, {}).PrefabName, "spark");
    EXPECT_EQ(Fire(box, hero, {}).BlurBulletType, BulletEntity::BlurOwn);
    EXPECT_EQ(Fire(box, enemy, {}).BlurBulletType, BulletEntity::BlurOther);

    fight.View().IsLowQuality = true;
    EXPECT_EQ(Fire(box, hero, {}).PrefabName, "spark_low");
    box.HideInLowQuality = true;
    EXPECT_FALSE(Fire(box, hero, {}).HasView);
}

TEST(EmitterLook, FollowsTheSuitOfTheSourceRatherThanTheOwner) {
    TestFight fight;
    fight.GetRow<HeroInfo>(TestFight::HeroId).SuitReplaceInfoList = {{2, {{"arrow", "gold"}}}};
    fight.HeroData().HeroSuit = 2;
    BulletBoxInfo box;
    box.PrefabName = "arrow";
    box.PathInfoList.emplace_back();
    const int bulletId = fight.AddBullet(1, {box}).BulletId;
    fight.Start();

    BulletSystem& bullets = *fight.World().BulletSystem;
    // The second argument is the owner and the last the source. The two calls swap hero and
    // player, and only the one with the hero as its source gets the suit's model.
    bullets.CreateBulletBoxEffect(bulletId, &fight.Player(), {}, nullptr, &fight.Hero());
    bullets.CreateBulletBoxEffect(bulletId, &fight.Hero(), {}, nullptr, &fight.Player());
    EXPECT_EQ(fight.All<BulletEntity>().at(0)->PrefabName, "gold");
    EXPECT_EQ(fight.All<BulletEntity>().at(1)->PrefabName, "arrow");
}

}  // namespace
}  // namespace tavro
