/*
 * Fires bullets at fighters, steps the fight by whole ticks, and checks what a bullet hits, when
 * it may hit again, when it dies and which collision group it gets. The fixture keeps one bullet
 * box and one skill part: a test changes them, fires, steps, and reads the outcome from lost hit
 * points or the bullet's flags. A second fixture builds on the first to raise shields for bullets
 * to run into. A change to the box or the part has to come before the shot it is meant for.
 */
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/duel.h"
#include "fight/systems/enemy_system.h"

namespace tavro {
namespace {

/// The bullet lies still on the enemy, and each of its hits deals 10.
class Hits : public Duel {
protected:
    Hits() {
        part.PickerType = SkillPickerType::Bullet;
        part.ResultType = SkillResultType::DamagePer;
        // HitsOn divides the lost hit points by this number, so the two have to change together.
        part.ResultValue = 10;
    }

    BulletRelease OnEnemy(SkillType type = SkillType::Passive) {
        return From(enemy.Transform.Pos, AddSkill(part, type));
    }
    // Works from lost hit points, so the target must have started with TestFight::Hp. A loss of 20
    // gives 2.
    static int HitsOn(const EnemyEntity& target) { return (TestFight::Hp - target.Attribute->CurHp).ToInt() / 10; }

    /// Whether a new bullet hits the enemy within a tick. It is then taken away.
    bool Lands(const BulletRelease& release) {
        // Hits from earlier calls stay on the enemy, so the count is compared with the one before
        // this shot.
        const int before = HitsOn(enemy);
        BulletEntity& bullet = Fire(box, hero, release);
        fight.Step();
        // A bullet that did not hit would otherwise still lie on the enemy and could spoil the
        // next call.
        bullet.DoDestroy();
        return HitsOn(enemy) > before;
    }

    BulletBoxInfo box = StillBullet();
    SkillPartInfo part;
};

TEST_F(Hits, ABulletDiesAtItsLastHit) {
    const EnemyEntity& second = SpawnAwake(enemy.Transform.Pos);
    const BulletEntity& plain = Fire(box, hero, OnEnemy());
    box.HitCount = 3;
    const BulletEntity& triple = Fire(box, hero, OnEnemy());
    EXPECT_TRUE(plain.AutoFightDanger);
    fight.Step(3);

    EXPECT_TRUE(plain.IsDestroyed);
    EXPECT_FALSE(triple.IsDead);
    // One hit came from either bullet. The triple one spent its second hit on the other enemy and,
    // not being allowed to repeat a target, keeps its third for the newcomer below.
    EXPECT_EQ(HitsOn(enemy), 2);
    EXPECT_EQ(HitsOn(second), 1);

    SpawnAwake(enemy.Transform.Pos);
    fight.Step();
    EXPECT_TRUE(triple.IsDead);
}

TEST_F(Hits, APiercingBulletHitsAgainAfterEachReset) {
    box.Pierce = true;
    box.PierceResetTime = 500;
    Fire(box, hero, OnEnemy());
    // A tick is 30 ms. The first hit takes one tick and the reset 17, as 17 * 30 = 510 is the
    // first multiple to reach 500. The third hit needs just another reset.
    EXPECT_EQ(fight.StepUntil([&] { return HitsOn(enemy) == 2; }), 18);
    EXPECT_EQ(fight.StepUntil([&] { return HitsOn(enemy) == 3; }), 17);
}

TEST_F(Hits, TheCooldownRateSpeedsTheResetOnlyForABulletWithASkill) {
    box.Pierce = box.PierceResetByCdRate = true;
    box.PierceResetTime = 500;
    hero.Attribute.GeneralSkillCdRate = 100;
    Fire(box, hero, OnEnemy(SkillType::General));
    // A rate of 100 turns a tick into 60 ms: 9 ticks make 540, plus one tick for the first hit.
    EXPECT_EQ(fight.StepUntil([&] { return HitsOn(enemy) == 2; }), 10);

    // An empty release has no skill, so the rate does not apply and the reset takes 17 ticks
    // again. Filling the list by hand times the reset without a hit.
    std::vector<int>& alreadyHit = Fire(box, hero, {}).BoundingBox.NoCheckIdList;
    alreadyHit = {enemy.EntityId};
    EXPECT_EQ(fight.StepUntil([&] { return alreadyHit.empty(); }), 17);
}

TEST_F(Hits, EachSkillTypeResetsByItsOwnCooldownRate) {
    box.Pierce = box.PierceResetByCdRate = true;
    box.PierceResetTime = 500;
    hero.Attribute.AutoSkillCdRate = 25;  // 37.5 ms a tick, of which the timer keeps 37.
    fight.Player().AssistSkiller->CdRate = 200;

    // Auto needs 14 ticks, as 13 * 37 = 481 falls short and 14 * 37 = 518 does not. Assist runs at
    // 90 ms a tick, and 6 * 90 = 540. Neither rate touches Ultra, which stays at 17 * 30 = 510.
    for (const auto& [type, ticks] : {std::pair{SkillType::Auto, 14}, {SkillType::Assist, 6}, {SkillType::Ultra, 17}}) {
        std::vector<int>& alreadyHit = Fire(box, hero, From({}, AddSkill(part, type))).BoundingBox.NoCheckIdList;
        alreadyHit = {enemy.EntityId};
        EXPECT_EQ(fight.StepUntil([&] { return alreadyHit.empty(); }), ticks) << ToText(type);
    }
}

TEST_F(Hits, ALockListLimitsTheTargetsEvenWhenEmpty) {
    BaseEntity* const locked[] = {&enemy};
    BulletRelease release = OnEnemy();
    release.LockTargetList = locked;
    EXPECT_TRUE(Lands(release));
    // This puts an empty list in place, which differs from having no list: with a list present, a
    // target has to be on it.
    release.LockTargetList.emplace();
    EXPECT_FALSE(Lands(release));
    box.HitIgnoreLocked = true;
    EXPECT_TRUE(Lands(release));
}

TEST_F(Hits, AnIgnoredTargetIsHitOnlyWhenBothSidesAllowForce) {
    enemy.BeIgnoreFromSkill = 1;
    for (const auto& [forces, receives] : {std::pair{true, false}, {false, true}, {true, true}}) {
        box.ForceAttack = forces;
        enemy.ReceiveForceAttack = receives;
        EXPECT_EQ(Lands(OnEnemy()), forces && receives);
    }
}

TEST_F(Hits, ABulletMayPassOverBallsAndAllButItsTrackedTarget) {
    const EnemyEntity& ball = SpawnAwake({200, 1500}, EnemyType::SkillBall);
    box.NotHitSkillBall = true;
    // This shot is judged at the end of the test, since the step inside Lands moves it as well.
    Fire(box, hero, From(ball.Transform.Pos, AddSkill(part)));

    BulletPathInfo& path = box.PathInfoList.front();
    path.MoveType = PathMoveType::Track;
    // The bullet now tracks the hero who fired it, so the enemy it lies on is not its target and
    // must be passed over.
    path.TrackType = TrackType::Source;
    path.TrackDuration = -1;
    path.TrackLockTarget = true;
    EXPECT_FALSE(Lands(OnEnemy()));
    EXPECT_EQ(HitsOn(ball), 0);
}

TEST_F(Hits, ABulletWithoutAResultFliesThrough) {
    // A flight of 30 ms ends within the one tick that Lands steps, so the trigger at the finish is
    // tried too.
    box.TriggerAtFinish = true;
    box.PathInfoList.front().FlyDuration = 30;
    EXPECT_FALSE(Lands(From(enemy.Transform.Pos)));

    BulletRelease missingPart = OnEnemy();
    missingPart.SkillPartId = 9;
    const LogCapture log;
    EXPECT_FALSE(Lands(missingPart));
    EXPECT_TRUE(log.Contains("part id:9"));

    part.PickerType = SkillPickerType::Self;
    EXPECT_FALSE(Lands(OnEnemy()));
    // With a picker other than Bullet, a hit has no result of its own until this flag asks for
    // one.
    part.CreateResultWhenBulletHit = true;
    EXPECT_TRUE(Lands(OnEnemy()));
}

TEST_F(Hits, APilotBulletCarriesTheResultInstead) {
    box.BoundingCenter = {0, 20};
    box.PilotBulletId = AddBullet(StillBullet());
    EXPECT_FALSE(Lands(OnEnemy()));
    // Lands has destroyed the carrier, so the pilot comes first in the list. It starts at the
    // centre of the carrier's box, 1500 + 20.
    EXPECT_EQ(Bullets().at(0)->Transform.Pos, LVector2(720, 1520));
    fight.Step();
    EXPECT_EQ(HitsOn(enemy), 1);
}

TEST_F(Hits, ABulletKeepsItsDestroyedOwnerReadable) {
    // Made past the fixture, which would pin it.
    fight.World().EnemySystem->CreateEnemy({.EnemyId = TestFight::EnemyId, .StartPos = {200, 1500}});
    // Index 0 is the fixture's own enemy.
    EnemyEntity& owner = *fight.Store().GetEntities<EnemyEntity>()[1];
    box.PathInfoList.front().FlySpeed = {0, -100};
    Emit(box, owner, From(hero.Transform.Pos + LVector2(0, 600), AddSkill(part)));
    owner.DoDestroy();

    hero.BoundingBox.GetFirstBox()->SetBoxSize({50, 50});
    fight.StepUntil([&] { return hero.Attribute.CurHp < TestFight::Hp; });
    // The hit lands after the owner was destroyed, and the hero then points at that owner. The
    // entity must therefore outlive its destruction for as long as a bullet or a victim can still
    // reach it.
    EXPECT_TRUE(hero.Attribute.LastGiveDamageEntity->IsDestroyed);
}

TEST_F(Hits, GroupsFollowTeamKindAndReversal) {
    using enum CollisionGroup;
    EnemyEntity& contested = fight.SpawnEnemy({200, 1500}, fight.AddEnemy(50).EnemyId);
    fight.GetRow<EnemyInfo>(50).EnemyType = EnemyType::PvpProp;
    // Damage goes into a bullet group, while shields and weak points go into a body group where
    // bullets can find them. Reversal swaps the team. A contested owner fills both groups, its own
    // side first, or second when reversed.
    const struct {
        BaseEntity& Owner;
        SkillResultType Result;
        bool Reversed;
        CollisionGroup Group, Group2;
    } cases[] = {
        {hero, SkillResultType::Damage, false, TeamABullet, None},
        {hero, SkillResultType::Damage, true, TeamBBullet, None},
        {hero, SkillResultType::Shield, false, TeamABody, None},
        {enemy, SkillResultType::Damage, false, TeamBBullet, None},
        {enemy, SkillResultType::WeakPoint, true, TeamABody, None},
        {contested, SkillResultType::Damage, true, TeamABullet, TeamBBullet},
        {contested, SkillResultType::Shield, false, TeamBBody, TeamABody},
    };
    for (const auto& c : cases) {
        part.ResultType = c.Result;
        box.ReverseBounding = c.Reversed;
        const CBoundingBox& boxes = Fire(box, c.Owner, OnEnemy()).BoundingBox;
        EXPECT_EQ(std::pair(boxes.Group, boxes.Group2), std::pair(c.Group, c.Group2));
    }
    // The warning group wins over the kind of result: the last case left a Shield here, which
    // would otherwise give TeamBBody.
    box.IsWarning = true;
    EXPECT_EQ(Fire(box, enemy, OnEnemy()).BoundingBox.Group, AutoFightWarning);
}

class Shields : public Hits {
protected:
    static constexpr LVector2 Place{200, 1000};

    // The shield stands away from both fighters, so that just the bullets a test fires at Place
    // meet it. The part carries the hit points in ResultValue and the type in ResultSelector3.
    BulletEntity& Raise(ShieldType type, LFloat hp) {
        SkillPartInfo shield = Reaction(SkillTriggerType::None, SkillResultType::Shield);
        shield.ResultValue = hp;
        shield.ResultSelector3 = ToInt(type);
        return Fire(StillBullet(), hero, From(Place, AddSkill(shield)));
    }
};

TEST_F(Shields, StopHostileBulletsAndDieInTheTickAfterTheyBreak) {
    const Listener raised = Listen(SkillTriggerType::ReleaseShield);
    const Listener died = Listen(SkillTriggerType::ShieldDie);
    BulletEntity& shield = Raise(ShieldType::Normal, 25);
    const BulletEntity& stopped = Fire(box, enemy, From(Place, AddSkill(part)));
    box.NotHitShield = true;
    const BulletEntity& passing = Fire(box, enemy, From(Place, AddSkill(part)));
    fight.Step();
    EXPECT_EQ(raised.Count(), 1);
    EXPECT_EQ(shield.ShieldCurHp, LFloat(15));
    EXPECT_TRUE(stopped.IsDead);
    EXPECT_FALSE(passing.IsDead);

    // This empties the shield, 25 - 10 - 15 = 0, so the 500 after it finds nothing to absorb and
    // adds nothing to ShieldDef.
    shield.TakeShieldDamage(15);
    shield.TakeShieldDamage(500);
    EXPECT_EQ(HeroStatistics().ShieldDef, LFloat(25));
    EXPECT_FALSE(shield.IsDead);
    fight.Step();
    EXPECT_TRUE(shield.IsDestroyed);
    EXPECT_EQ(died.Count(), 1);
}

TEST_F(Shields, CountedOnesLoseOnePerHitAfterTheIgnoredHitsAndInfiniteOnesNever) {
    const auto hitsToBreak = [&](BulletEntity& shield) {
        int hits = 0;
        // The limit of 10 ends the loop for a shield that does not break. The step inside is
        // needed because a broken shield dies in the next update.
        for (; hits < 10 && !shield.IsDead; ++hits) {
            shield.TakeShieldDamage(500);
            fight.Step();
        }
        return hits;
    };
    EXPECT_EQ(hitsToBreak(Raise(ShieldType::Count, 3)), 3);
    EXPECT_EQ(hitsToBreak(Raise(ShieldType::Infinite, 0)), 10);
    BuffHero(BuffPart(BuffType::ShieldIgnoreDamage, 2));
    EXPECT_EQ(hitsToBreak(Raise(ShieldType::Count, 3)), 5);
}

TEST_F(Shields, AWeakPointResumesAndHurtsItsOwnerWhenItBreaks) {
    part.ResultType = SkillResultType::WeakPoint;
    // Raw counts thousandths, so the weak point gets 0.1 of the enemy's 1000 hit points, and
    // breaking it costs the enemy 0.25 of them.
    part.ResultValue2 = LFloat::Raw(100);
    part.ResultValue3 = LFloat::Raw(250);
    part.EffectBulletId = AddBullet(StillBullet());
    BulletEntity& first = Fire(box, enemy, OnEnemy());
    first.TakeShieldDamage(40);
    first.DoDie();
    EXPECT_EQ(Bullets().size(), 1U);

    // The enemy remembers what is left, 100 - 40 = 60, so a new weak point goes on from there. The
    // 70 then overshoots to -10 and breaks it.
    BulletEntity& second = Fire(box, enemy, OnEnemy());
    EXPECT_EQ(second.ShieldCurHp, LFloat(60));
    second.TakeShieldDamage(70);
    EXPECT_EQ(enemy.Attribute->CurHp, LFloat(750));
    EXPECT_TRUE(enemy.WeakPointBreak);

    fight.Step();
    EXPECT_EQ(Bullets().size(), 3U);  // The breaking hit showed its effect twice.
    EXPECT_EQ(enemy.WeakPointHp, LFloat(-10));
}

TEST_F(Hits, APositionBulletCarriesTheHeroOrItsShip) {
    part.ResultType = SkillResultType::UseBulletPosition;
    const int carriesHero = Fire(box, hero, OnEnemy()).EntityId;
    // Selector 1 hands the bullet's id to the player instead of the hero. Both ids are read at the
    // end, to show that the second shot left the first in place.
    part.ResultSelector = 1;
    const int carriesShip = Fire(box, hero, OnEnemy()).EntityId;
    EXPECT_EQ(hero.PositionBulletId, carriesHero);
    EXPECT_EQ(fight.Player().PositionBulletId, carriesShip);
}

}  // namespace
}  // namespace tavro
