/*
 * Checks how a bullet flies along the segments of its row: each kind of movement, turning,
 * scaling, leaving children, and the ways a flight ends. Most tests set up the first segment,
 * launch a bullet from a fixed start and compare the distance flown after some ticks. Since a tick
 * is 30 ms, a speed of 100 a second is a step of 3, and the expected sums are mostly written step
 * by step. A segment that ends hands over to the next, and a death may lead into the destroy
 * segment.
 */
#include "fight/entities/duel.h"
#include "support/recording_entity_view.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;

constexpr LVector2 Start{200, 1000};

class Flight : public Duel {
protected:
    // Looks the segment up at each call, so it stays good after another segment is added to the
    // list.
    BulletPathInfo& Path() { return box.PathInfoList.front(); }

    /// How far a new bullet of the row gets in that many ticks.
    LVector2 Flown(int ticks) {
        // Launches a new bullet from the row as it is now, so a test can change the row and call
        // this again.
        const BulletEntity& bullet = Launch();
        fight.Step(ticks);
        return bullet.Transform.Pos - Start;
    }
    BulletEntity& Launch() { return Fire(box, hero, From(Start)); }
    // Stays on for the rest of the test, so later launches are mirrored too.
    void Mirror() { fight.Player().ReverseAttack = true; }

    BulletBoxInfo box = StillBullet();
};

TEST_F(Flight, BySpeedAcceleratesFirstAndMayDriftWithTheMap) {
    Path().FlySpeed = {0, 1000};
    Path().FlyAcceleration = {1000, 0};
    // Speed grows before it is used: x is 30 and then 60 a second, which gives steps of 0.9 and
    // 1.8.
    EXPECT_EQ(Flown(2), LVector2::Raw(900 + 1800, 60'000));
    Mirror();
    EXPECT_EQ(Flown(2), LVector2::Raw(-2700, -60'000));
    Path().AddMapRollSpeed = true;  // 700 a second, and never mirrored.
    // The map takes 21 a tick off y after mirroring: -30 - 21 = -51.
    EXPECT_EQ(Flown(1), LVector2::Raw(-900, -51'000));
}

TEST_F(Flight, ThePlaceInTheComboChangesSpeedAndDuration) {
    box.ComboNum = 3;
    Path().ComboChangeType = ComboChangeType::Direct;
    Path().ComboParamA = {100, 0};
    // The bullet looked at is the last of three, with index 2: 2 * 100 a second is 6 a tick.
    EXPECT_EQ(Flown(1), LVector2(6, 0));

    Path().ComboChangeType = ComboChangeType::Sine;  // The third bullet is at the crest.
    Path().ComboParamA = LVector2::Raw(0, 250);
    Path().ComboParamC = {0, 500};
    Path().FlyDuration = 30;
    Path().ComboAddDuration = 30;
    // At the crest the full 500 a second counts, 15 a tick. The duration is 30 + 2 * 30 = 90 ms,
    // so it flies for three of the ten ticks.
    EXPECT_EQ(Flown(10), LVector2(0, 45));
}

TEST_F(Flight, TweenSpeedEasesBetweenItsTwoSpeeds) {
    Path().MoveType = PathMoveType::TweenSpeed;
    Path().FlyDuration = 120;
    Path().TweenSpeedStart = {100, 0};
    Path().TweenSpeedEnd = {500, 0};
    // The speed is taken at the end of each tick: a quarter of the way from 100 to 500 is 200,
    // halfway is 300, so the steps are 6 and 9.
    EXPECT_EQ(Flown(2), LVector2(6 + 9, 0));
}

TEST_F(Flight, CurvesAreRelativeOrAbsoluteAndMirroredToMatch) {
    Path().MoveType = PathMoveType::ByTarget;
    Path().FlyDuration = 120;
    Path().BezierPoint = {{400, 0}, {400, 400}};
    // Halfway along the curve from the origin, the control point weighs a half and the end a
    // quarter: x is 200 + 100, y is 100.
    EXPECT_EQ(Flown(2), LVector2(300, 100));
    Mirror();
    EXPECT_EQ(Flown(2), LVector2(-300, -100));
    Path().IsAbsolute = true;
    // Absolute points are mirrored through the middle of the field instead of negated: 1440 - 400
    // = 1040 and 2280 - 400 = 1880. Four ticks are the whole 120 ms, so this is the end point.
    EXPECT_EQ(Start + Flown(4), LVector2(1040, 1880));
}

TEST_F(Flight, AnEndlessEasedSegmentIsReportedEveryTick) {
    Path().MoveType = PathMoveType::ByTarget;
    // Must be in place before the ticks that log. The duration comes from the still bullet's row
    // and never ends, so the curve has no progress to measure.
    const LogCapture log;
    const std::string error = Format("id:{0} 持续为永久的子弹不能使用该移动方式", Launch().BulletId);
    fight.Step(2);
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(error, error));
}

TEST_F(Flight, ACirclePassesThroughTheStartOfItsSegment) {
    Path().MoveType = PathMoveType::CircularMotion;
    Path().CircularRadius = 100;
    // The centre lies 100 to the left of the start, so with no speed at all the bullet does not
    // jump.
    EXPECT_EQ(Flown(3), LVector2::zero);

    Path().CircularSpeed = 1000;  // A quarter turn in three ticks.
    Path().CircularRadiusSpeed = 100;
    Path().CircularCenterSpeed = {100, 0};
    // In 90 ms the centre moves 9 to the right and the radius grows by 9. After a quarter turn the
    // bullet is 109 above the centre, which is at -100 + 9.
    EXPECT_EQ(Flown(3), LVector2(-100 + 9, 109));
}

TEST_F(Flight, ByDegFliesAlongAndAcrossItsHeading) {
    box.StartDeg = 60;
    Path().MoveType = PathMoveType::ByDeg;
    Path().DegSkewDeg = 30;
    Path().DegSpeed = 1000;
    Path().DegVerticalSpeed = 100;
    // 60 + 30 points straight up: 30 along that heading, and 3 across it to the left.
    EXPECT_EQ(Flown(1), LVector2(-3, 30));
    Mirror();
    EXPECT_EQ(Flown(1), LVector2(3, -30));
}

TEST_F(Flight, KeepCarriesOnWithTheLastStepPerTick) {
    Path().FlySpeed = {100, 0};
    Path().FlyDuration = 30;
    BulletPathInfo& keep = box.PathInfoList.emplace_back();
    keep.MoveType = PathMoveType::Keep;
    keep.FlyDuration = -1;
    keep.KeepAcceleration = {0, 100};
    // x keeps its 3 a tick. The acceleration adds 100 * 0.03 = 3 to the step itself each tick, so
    // y gains 3 and then 6.
    EXPECT_EQ(Flown(3), LVector2(9, 3 + 6));
}

TEST_F(Flight, TurnsTheShortWayAlongItsPathOrSpinsByItself) {
    const auto headingAfterATick = [&] {
        const BulletEntity& bullet = Launch();
        fight.Step();
        return bullet.Transform.Deg;
    };
    box.StartDeg = 350;
    Path().RotateType = EntityRotateType::ByPath;
    Path().RotateParameter2 = 10;
    // The bullet has not moved, so its path has no direction and the heading stays.
    EXPECT_EQ(headingAfterATick(), LFloat(350));
    Path().FlySpeed = {100, 0};
    EXPECT_EQ(headingAfterATick(), LFloat(10));
    Path().RotateParameter = 60;
    // From 350 the short way to 10 leads up through 360, at 60 degrees a second or 1.8 a tick.
    EXPECT_EQ(headingAfterATick(), LFloat::Raw(351'800));

    Path().RotateType = EntityRotateType::ByOwn;
    Path().RotateParameter2 = 20'000;
    // Here the second parameter accelerates the spin: 60 + 20000 * 0.03 = 660 a second, or 19.8 in
    // this tick. The heading is not brought back below 360.
    EXPECT_EQ(headingAfterATick(), LFloat::Raw(369'800));
}

TEST_F(Flight, MirroredScalingGivesANegativeBox) {
    box.BoundingCenter = {3, 4};
    Path().FlyDuration = 120;
    Path().ScaleChange = Path().AlsoScaleBoundingBox = true;
    Path().TargetScale = {3, 5};
    Mirror();
    BulletEntity& bullet = Launch();
    fight.Step(2);

    // Half of the 120 ms has gone, so the scale is halfway from 1 to {3, 5}, which is {2, 3}, and
    // mirroring negates it.
    EXPECT_EQ(bullet.PrefabScale, LVector2(-2, -3));
    EXPECT_EQ(bullet.BoundingBox.GetFirstBox()->HalfSize, LVector2(-20, -30));
    // The centre is not scaled with the box; only its y changes sign.
    EXPECT_EQ(bullet.BoundingBox.FirstBoxCenter(), LVector2(3, -4));
}

TEST_F(Flight, LeavesChildrenBehindAtItsGap) {
    Path().FlySpeed = {100, 0};
    Path().CreateBulletId = AddBullet(StillBullet());
    Path().CreateBulletCount = 2;
    Path().CreateBulletGapTime = 50;
    Flown(10);

    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 3U);
    // Still children mark where the parent was: at 3 a tick, 9 and 15 are its third and fifth
    // ticks. A third never comes, as the count is 2.
    EXPECT_EQ(bullets[1]->Transform.Pos - Start, LVector2(9, 0));
    EXPECT_EQ(bullets[2]->Transform.Pos - Start, LVector2(15, 0));
}

TEST_F(Flight, IsRemovedInTheTickAfterItPassesTheEdge) {
    Path().FlySpeed = {-1000, 0};
    const BulletEntity& bullet = Fire(box, hero, From({-470, 0}));
    box.NotDestroyByPos = true;
    const BulletEntity& lasting = Fire(box, hero, From({-470, 0}));

    // At 30 a tick it is at -500 after one tick and at -530 after two, and goes in the third.
    EXPECT_EQ(fight.StepUntil([&] { return bullet.IsDestroyed; }), 3);
    // Leaving the field removes the bullet without a death.
    EXPECT_FALSE(bullet.IsDead);
    EXPECT_FALSE(lasting.IsDestroyed);
}

TEST_F(Flight, FollowsItsOwnerAndDiesWithIt) {
    Path().FollowBelong = true;
    const BulletEntity& bullet = Fire(box, enemy, From(Start));
    enemy.Transform.Pos.x += 100;
    fight.World().BulletSystem->DoUpdate(LFloat::Raw(30));
    EXPECT_EQ(bullet.Transform.Pos - Start, LVector2(100, 0));

    enemy.DoDestroy();
    fight.Step();
    EXPECT_TRUE(bullet.IsDead);
}

TEST_F(Flight, AnEffectDiesWithItsBuff) {
    box.DieWhenBuffEnd = true;
    auto buff = BuffHero(BuffPart(BuffType::CannotDie));
    fight.World().BulletSystem->CreateBulletBoxEffect(AddBullet(box), &hero, Start, buff);
    fight.Step();
    EXPECT_EQ(Bullets().size(), 1U);

    // Clears the test's own pointer first, so none is left to the ended buff.
    std::exchange(buff, nullptr)->BuffEnd();
    fight.Step();
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(Flight, TheDestroySegmentIsFlownHarmlesslyAndStartsAgainAtASecondDeath) {
    Path().FlyDuration = 30;
    box.ShowDestroyPath = true;
    box.DestroyPath.FlyDuration = 90;
    box.DestroyPath.FlySpeed = {100, 0};
    BulletEntity& bullet = Launch();
    fight.Step(3);
    EXPECT_TRUE(bullet.IsDead);
    EXPECT_TRUE(bullet.BoundingBox.NoNeed);

    bullet.DoDie();
    EXPECT_EQ(fight.StepUntil([&] { return bullet.IsDestroyed; }), 3);
    // Two steps before the second death and three after it. Had the segment not started again,
    // only three steps of 3 would have been flown.
    EXPECT_EQ(bullet.Transform.Pos - Start, LVector2(15, 0));
}

TEST_F(Flight, OnlyLaterSegmentsChangeTheView) {
    Path().FlyDuration = 30;
    Path().NeedChangeAnim = true;
    Path().ChangeAnimName = "glow";
    Path().ChildOperateList = {{"tail", BulletChildOperateType::Hide}, {"smoke", BulletChildOperateType::PlayParticle}};
    // A copy of the first segment with the same view changes. Each of them is logged once, which
    // shows that the first segment made none.
    box.PathInfoList.push_back(Path());

    CallLog calls;
    RecordingEntityView view(calls);
    Launch().EntityView = &view;
    fight.Step();
    EXPECT_THAT(calls.All,
                ElementsAre("ChangeAnimation(glow, True)", "HideEntityChild(tail)", "PlayParticleName(smoke)"));
}

TEST_F(Flight, AnUnknownChildOperationIsAnErrorEvenWithoutAView) {
    Path().FlyDuration = 30;
    box.ShowDestroyPath = true;
    box.DestroyPath.ChildOperateList = {{"odd", static_cast<BulletChildOperateType>(6)}};
    Launch();
    // The bad entry sits in the destroy segment, so launching succeeds and the error comes when
    // the 30 ms flight ends in the first tick.
    EXPECT_ERROR(fight.Step(), OutOfRangeError, "child operation 6");
}

}  // namespace
}  // namespace tavro
