/*
 * Checks how a bullet picks a target, steers toward it and behaves once the target is lost. Tests
 * change the single path of the fixture's bullet, fire, and then either read the movement of one
 * tick or ask the bullet for its target. The bullet has no size, so it flies without hitting
 * anyone and hit points and positions stay as the test set them.
 */
#include "fight/entities/duel.h"

namespace tavro {
namespace {

/// The bullet has no box, and flies 30 units a tick.
class Tracking : public Duel {
protected:
    Tracking() {
        box.BoundingHalfSize = LVector2::zero;
        path.MoveType = PathMoveType::Track;
        path.TrackSpeed = 1000;
        path.TrackDuration = -1;
    }

    /// The first step of a bullet that starts at that offset from the enemy.
    LVector2 FirstStepFrom(LVector2 offset, BaseEntity& owner) {
        // The bullet stays in flight after the call, so later checks on the list of bullets have
        // to count it.
        const BulletEntity& bullet = Fire(box, owner, From(enemy.Transform.Pos + offset));
        fight.Step();
        return bullet.CurSpeed;
    }
    LVector2 FirstStepFrom(LVector2 offset) { return FirstStepFrom(offset, hero); }

    // Asks without stepping the fight. The far corner it fires from makes distances from the
    // bullet rank differently from distances from the hero.
    BaseEntity* Picked() { return Fire(box, hero, From({100, 2500})).GetTrackEntity(); }

    BulletBoxInfo box = StillBullet();
    // Refers into box, so it must be declared after it, and the list must not grow while a test
    // uses it.
    BulletPathInfo& path = box.PathInfoList.front();
};

TEST_F(Tracking, ClosesInFreelyOrAlongOneAxis) {
    // The distance is 500, so a step of 30 covers 30/500 of both offsets: 18 and 24. The next shot
    // is 5 away and goes exactly that far instead of overshooting.
    EXPECT_EQ(FirstStepFrom({-300, -400}), LVector2(18, 24));
    EXPECT_EQ(FirstStepFrom({-3, -4}), LVector2(3, 4));
    // The skew moves the aim 400 below the enemy, level with the bullet, which leaves a purely
    // sideways flight.
    path.TrackSkew = {0, -400};
    EXPECT_EQ(FirstStepFrom({-300, -400}), LVector2(30, 0));

    path.TrackSkew = LVector2::zero;
    path.TrackDirection = TrackDirection::OnlyX;
    EXPECT_EQ(FirstStepFrom({300, -400}), LVector2(-30, 0));
    path.TrackDirection = TrackDirection::OnlyY;
    EXPECT_EQ(FirstStepFrom({300, -7}), LVector2(0, 7));
}

TEST_F(Tracking, TurnTowardTurnsAtItsRateAndFliesAlongItsPivot) {
    path.TrackDirection = TrackDirection::TurnToward;
    path.TrackTowardSpeed = 1000;
    path.TrackTowardPivotDeg = 90;
    box.StartDeg = 30;
    // At 1000 degrees a second a tick turns 30, which takes the heading from 30 to 0. With the
    // pivot at 90, heading 0 flies straight up although the enemy is to the right.
    EXPECT_EQ(FirstStepFrom({-300, 0}), LVector2(0, 30));
    EXPECT_EQ(Bullets().back()->Transform.Deg, LFloat(0));
}

TEST_F(Tracking, WithoutATargetItFliesAheadOrDies) {
    path.TrackType = TrackType::BySkill;
    // The release names no target, so the bullet flies ahead: up for the hero, down for the enemy.
    EXPECT_EQ(FirstStepFrom({100, 0}), LVector2(0, 30));
    EXPECT_EQ(FirstStepFrom({100, 0}, enemy), LVector2(0, -30));

    path.DieWhenTrackFail = true;
    EXPECT_EQ(FirstStepFrom({100, 0}), LVector2::zero);
    // The two bullets from above are still flying, and the third one died.
    EXPECT_EQ(Bullets().size(), 2U);
}

TEST_F(Tracking, EachPickerFindsItsOwn) {
    const BaseEntity& nearBullet = SpawnAwake({100, 2000});
    const BaseEntity& nearHero = SpawnAwake({720, 800});
    enemy.Attribute->CurHp = 1;
    const std::pair<TrackPickerType, const BaseEntity*> cases[] = {
        {TrackPickerType::HpMin, &enemy},
        {TrackPickerType::Farthest, &nearBullet},
        {TrackPickerType::Nearest, &nearHero},
        {TrackPickerType::BulletFarthest, &nearHero},
        {TrackPickerType::BulletNearest, &nearBullet},
        {TrackPickerType::Random, &nearHero},  // 16838 % 3.
    };
    for (const auto& [picker, expected] : cases) {
        // The same seed before every case fixes the random pick: the remainder is 2, the last of
        // the three enemies in order of spawning.
        fight.Random().InitSeed(1);
        path.TrackPickerType = picker;
        EXPECT_EQ(Picked(), expected) << ToText(picker);
    }
}

TEST_F(Tracking, EachTrackTypeHasItsCandidatesAndALoneOneCostsNoDraw) {
    const uint32_t before = RandomState();
    const std::pair<TrackType, const BaseEntity*> cases[] = {
        {TrackType::Hostile, &enemy}, {TrackType::Friendly, &hero}, {TrackType::Source, &hero}};
    for (const auto& [type, expected] : cases) {
        path.TrackType = type;
        EXPECT_EQ(Picked(), expected) << ToText(type);
    }
    path.TrackType = TrackType::HostilePlayer;
    EXPECT_EQ(Fire(box, enemy, {}).GetTrackEntity(), &fight.Player());
    // A draw for a single candidate would shift every later random result of the fight.
    EXPECT_EQ(RandomState(), before);
}

TEST_F(Tracking, BallsAndLowEnemiesAreOnlyALastResort) {
    const BaseEntity& low = SpawnAwake({720, 800});
    SpawnAwake({720, 1200}, EnemyType::SkillBall);
    path.TrackPickerType = TrackPickerType::Nearest;
    path.IgnoreTrackPosY = 1000;
    // The enemy is the farthest of the three, but the nearest lies below the limit of 1000 and the
    // next is a ball.
    EXPECT_EQ(Picked(), &enemy);

    enemy.BeIgnoreFromSkill = 1;
    EXPECT_EQ(Picked(), &low);
    box.ForceAttack = true;
    EXPECT_EQ(Picked(), &enemy);
}

TEST_F(Tracking, KeepsItsTargetUntilThatIsGone) {
    path.TrackPickerType = TrackPickerType::Nearest;
    BulletEntity& bullet = Fire(box, hero, {});
    fight.Step();
    const BaseEntity& nearer = SpawnAwake({720, 800});
    EXPECT_EQ(bullet.GetTrackEntity(), &enemy);

    enemy.DoDestroy();
    EXPECT_EQ(bullet.GetTrackEntity(), &nearer);
}

TEST_F(Tracking, AfterItsTimeItCoastsToWhereItLastAimed) {
    path.TrackDuration = 60;
    path.TriggerAtTrackTarget = true;
    const BulletEntity& bullet = Fire(box, hero, From({720, 1400}));
    fight.Step();
    enemy.DoDestroy();

    // The bullet was at 1430 when the enemy went. It moves on to 1460 and 1490, and the third tick
    // finds the aim at 1500 closer than one step of 30, so it dies there without moving.
    EXPECT_EQ(fight.StepUntil([&] { return bullet.IsDead; }), 3);
    EXPECT_EQ(bullet.Transform.Pos, LVector2(720, 1490));
}

TEST_F(Tracking, ABulletDestroyedByLosingItsTargetFinishesTheTickWithoutItsBox) {
    path.DieWhenTrackTargetDead = true;
    path.ScaleChange = path.AlsoScaleBoundingBox = true;
    path.FlyDuration = 60;
    box.BoundingCenter = {50, 50};
    box.TriggerAtFinish = true;
    box.PilotBulletId = AddBullet(StillBullet());
    SkillPartInfo part;
    part.PickerType = SkillPickerType::Bullet;
    const BulletEntity& bullet = Fire(box, hero, From({720, 1000}, AddSkill(part)));
    fight.Step();

    enemy.DoDestroy();
    fight.Step();
    EXPECT_TRUE(bullet.IsDestroyed);
    ASSERT_EQ(Bullets().size(), 1U);
    // The second tick reaches 60 ms and still flies, scales and finishes after the bullet lost its
    // box. The pilot thus appears at the bullet itself, 1000 + 2 * 30, without the box's offset of
    // 50.
    EXPECT_EQ(Bullets()[0]->Transform.Pos, LVector2(720, 1060));
}

}  // namespace
}  // namespace tavro
