#include "enemy_test.h"
#include "fight/entities/motion.h"

namespace tavro {
namespace {

/// The hero stands at (720, 500), 1000 below the enemy, and the map scrolls 21 a tick.
class EnemyMovement : public EnemyTest {
protected:
    ActionPartInfo& Moves(EnemyMoveType type, LVector2 parameter = {}, int32_t duration = 9000) {
        Part().MoveType = type;
        Part().MoveParameter = parameter;
        Part().Duration = duration;
        return Part();
    }

    /// Where a new enemy is after each tick, seen from where it started.
    std::vector<LVector2> Path(int32_t ticks) {
        EnemyEntity& enemy = Spawn();
        const auto path = OverTicks(ticks, [&] { return enemy.Transform.Pos - SpawnPos; });
        LastHeading = enemy.Transform.Deg;
        enemy.DoDestroy();
        return path;
    }

    LFloat LastHeading;
};

TEST_F(EnemyMovement, BySpeedMayDriftWithTheMapAndAPlaneBattleScalesOnlyItsFall) {
    Moves(EnemyMoveType::BySpeed, {100, -200}).AddMapRollSpeed = true;
    EXPECT_THAT(Path(1), ElementsAre(LVector2(3, -27)));

    Fight.Level.LevelSpecialMode = LevelSpecialMode::PlaneBattle;
    Tuning.PlaneBattleDifficultyList = {{1, 0, 0, 2}};
    EXPECT_THAT(Path(1), ElementsAre(LVector2(3, -54)));
}

TEST_F(EnemyMovement, ByTargetFliesAtWholeUnitsPerSecond) {
    Moves(EnemyMoveType::ByTarget, {1020, 1500}, 1000);
    EXPECT_THAT(Path(2), ElementsAre(LVector2(9, 0), LVector2(18, 0)));

    Moves(EnemyMoveType::ByTarget, {0, -100}, 3000).RelativeTarget = true;
    EXPECT_THAT(Path(1), ElementsAre(LVector2::Raw(0, -990)));

    Part().RandomTarget = {50, 0};
    EXPECT_EQ(DrawsDuring([&] { Path(3); }), 1);
}

TEST_F(EnemyMovement, ByTargetNeedsADuration) {
    Moves(EnemyMoveType::ByTarget, {721, 1500}, 0);
    EXPECT_THAT(Path(1), ElementsAre(LVector2::zero));
    Part().Duration = -1;
    EXPECT_THAT(Path(2), ElementsAre(LVector2(-30, 0), LVector2(-60, 0)));
    EXPECT_THAT(Logs.Messages(LogLevel::Error),
                ElementsAre("1 Imp 移动到目标点组成部分持续时间不能为0！", "1 Imp 持续为永久的部分不能使用该移动方式"));
}

TEST_F(EnemyMovement, FollowHeroClosesInOnEachAxisByItself) {
    Moves(EnemyMoveType::FollowHero, {1000, 100}).FollowSkew = {-50, 0};
    EXPECT_THAT(Path(3), ElementsAre(LVector2(30, -3), LVector2(50, -6), LVector2(50, -9)));

    for (const bool keepsFollowing : {false, true}) {
        Part().KeepFollow = keepsFollowing;
        Fight.Hero().Transform.Pos.x = 720;
        const EnemyEntity& enemy = Spawn();
        Fight.Step();
        Fight.Hero().Transform.Pos.x = 0;
        Fight.Step();
        EXPECT_EQ(enemy.Transform.Pos.x, keepsFollowing ? 720 : 770);
    }
}

TEST_F(EnemyMovement, ByBezierRunsOneTickBehindItsClock) {
    Moves(EnemyMoveType::ByBezier, {}, 120).BezierPoint = {{160, 0}, {160, -160}};
    const auto curve = ElementsAre(LVector2(0, 0), LVector2(70, -10), LVector2(120, -40), LVector2(150, -90));
    EXPECT_THAT(Path(4), curve);

    Part().IsAbsolute = true;
    Part().BezierPoint = {{880, 1500}, {880, 1340}};
    EXPECT_THAT(Path(4), curve);
}

TEST_F(EnemyMovement, AnEndlessEasedMoveIsReportedEveryTick) {
    for (const EnemyMoveType type : {EnemyMoveType::ByBezier, EnemyMoveType::TweenSpeed}) {
        Logs.Lines.clear();
        Moves(type, {}, -1);
        EnemyEntity& enemy = Spawn();
        Fight.Step(2);
        enemy.Attribute->OnControlAdded(ControlType::Stun);
        Fight.Step();
        EXPECT_EQ(Logs.Messages(LogLevel::Error).size(), type == EnemyMoveType::ByBezier ? 3U : 2U);
        enemy.DoDestroy();
    }
}

TEST_F(EnemyMovement, TweenSpeedEasesFromOneSpeedToTheOtherAndKeepHoldsTheLast) {
    Moves(EnemyMoveType::TweenSpeed, {100, 0}, 60).TweenSpeedEnd = {500, 0};
    Part().AddMapRollSpeed = true;
    Stage().ActionList = {1, 2};
    Part(2).MoveType = EnemyMoveType::Keep;
    EXPECT_THAT(Path(4), ElementsAre(LVector2(3, -21), LVector2(12, -42), LVector2(21, -63), LVector2(30, -84)));
}

TEST_F(EnemyMovement, CircularMotionStartsOnItsCircle) {
    ActionPartInfo& part = Moves(EnemyMoveType::CircularMotion);
    part.CircularRadius = 100;
    part.CircularSpeed = 3000;  // A quarter turn a tick.
    EXPECT_THAT(Path(2), ElementsAre(LVector2(-100, 100), LVector2(-200, 0)));

    part.CircularRadiusSpeed = 1000;
    part.CircularCenterSpeed = {100, 0};
    EXPECT_THAT(Path(1), ElementsAre(LVector2(-97, 130)));
}

TEST_F(EnemyMovement, TrackHeroSpeedsUpEveryTickAndLandsOnItsPoint) {
    ActionPartInfo& part = Moves(EnemyMoveType::TrackHero);
    part.TrackSkew = {0, 900};
    part.TrackAcceleration = 1000;
    // The second step is 0.857 of the 70 that are left.
    EXPECT_THAT(Path(3), ElementsAre(LVector2(0, -30), LVector2::Raw(0, -89'990), LVector2(0, -100)));
}

TEST_F(EnemyMovement, TrackHeroByTurningFliesWhereItPoints) {
    ActionPartInfo& part = Moves(EnemyMoveType::TrackHero);
    part.TrackToward = true;
    part.TrackSpeed = 1000;
    part.TrackTowardSpeed = 970;
    part.TrackTowardAcceleration = 1000;
    part.TrackTowardPivotDeg = 120;
    part.RotateType = EntityRotateType::ByOwn;
    part.RotateParameter = 1000;

    // From a course of 120, 30 toward the hero's 270.
    EXPECT_THAT(Path(1), ElementsAre(VectorAlong(150, 30)));
    EXPECT_EQ(LastHeading, 30);
}

TEST_F(EnemyMovement, ByDegAcceleratesAlongItsHeading) {
    ActionPartInfo& part = Moves(EnemyMoveType::ByDeg);
    Ai().StartDeg = 60;
    part.ByDegSkewDeg = 30;
    part.DegSpeed = 70;
    part.DegAcceleration = 1000;
    EXPECT_THAT(Path(2), ElementsAre(LVector2(0, 3), LVector2::Raw(0, 6900)));
}

TEST_F(EnemyMovement, TurnsByItselfOrAlongItsPath) {
    struct Case {
        EntityRotateType Type;
        LFloat Start, Speed, Expected;
    };
    // The path points to 0, and the heading is offset by 10.
    using enum EntityRotateType;
    const Case cases[] = {{ByOwn, 359, 100, 362},  {ByPath, 200, 0, 10},   {ByPath, 350, 500, 5},
                          {ByPath, 350, 1000, 10}, {ByPath, 100, 500, 85}, {ByPath, 20, 1000, 10},
                          {ByPath, 0, 100, 3},     {None, 7, 100, 7}};
    ActionPartInfo& part = Moves(EnemyMoveType::BySpeed, {100, 0});
    part.RotateParameter2 = 10;
    for (const auto& [type, start, speed, expected] : cases) {
        part.RotateType = type;
        part.RotateParameter = speed;
        Ai().StartDeg = start;
        Path(1);
        EXPECT_EQ(LastHeading, expected) << start.ToInt();
    }
    EXPECT_EQ(TurnAlongPath(10, 350, 500, TickLength), 355);
}

class EnemyPart : public EnemyTest {
protected:
    EnemyPart() { Part().Duration = 120; }
};

TEST_F(EnemyPart, FiresItsSkillAndEventsOncePerRunAtTheirTimes) {
    AddMarkerSkill(5, SkillTriggerType::Ai);
    Part().SkillId = 5;
    Part().SkillPoint = 31;
    AddEvent(EnemyEventType::ShowFightTip, 3, 30);
    Spawn();

    const auto castsAndTips = [&] { return Format("{0}, {1}", MarkedCasts(), Fight.Calls.Of("ShowFightTip").size()); };
    EXPECT_THAT(OverTicks(7, castsAndTips), ElementsAre("0, 0", "0, 1", "1, 1", "1, 1", "1, 1", "1, 2", "2, 2"));
}

TEST_F(EnemyPart, AControlHoldsAllButTheSkillOfAnOrdinaryEnemy) {
    AddMarkerSkill(5, SkillTriggerType::Ai);
    Part().SkillId = 5;
    Part().SkillPoint = 60;
    Part().MoveParameter = {100, 0};
    AddEvent(EnemyEventType::ShowFightTip, 3, 30);
    for (const ControlType control : {ControlType::Stun, ControlType::Confuse, ControlType::Fetter}) {
        const EnemyEntity& enemy = Spawn();
        enemy.Attribute->OnControlAdded(control);
        bool confuse = false;
        EXPECT_FALSE(enemy.CheckCanMove(&confuse));
        EXPECT_EQ(confuse, control == ControlType::Confuse);
    }

    Fight.Step(10);
    EXPECT_EQ(MarkedCasts(), 3);
    EXPECT_THAT(Fight.Calls.Of("ShowFightTip"), IsEmpty());
    for (const EnemyEntity* enemy : Fight.All<EnemyEntity>()) EXPECT_EQ(enemy->Transform.Pos, SpawnPos);

    Row.EnemyType = EnemyType::Elite;
    Fight.Step();
    for (const EnemyEntity* enemy : Fight.All<EnemyEntity>()) EXPECT_EQ(enemy->Transform.Pos.x, 723);
}

TEST_F(EnemyPart, ItsOwnSkillMayEndIt) {
    AddMarkerSkill(5, SkillTriggerType::Ai).ResultType = SkillResultType::EnemyEndActionPart;
    Part().SkillId = 5;
    Stage().ActionList = {1, 2};
    EXPECT_THAT(ActionsOver(4, Spawn()), ElementsAre(1, 2, 2, 1));
}

TEST_F(EnemyPart, TellsTheViewAsItStarts) {
    CameraEventInfo shake;
    shake.EventType = CameraEventType::Shake;
    Part().CameraId = Fight.AddCamera(1, {shake}).CameraId;
    Part().AnimationName = "roar";
    Part().ChildOperateList = {{"wing", BulletChildOperateType::Hide}, {"fire", BulletChildOperateType::PlayParticle}};
    Part().BeIgnored = true;
    AddEvent(EnemyEventType::ChangeAnimation).StringParam1 = "bite";
    AddEvent(EnemyEventType::ChangeStatePos).VectorParam1 = {1, 2};
    AddEvent(EnemyEventType::PlayTalk, 4);
    AddEvent(EnemyEventType::BossActive);
    Tuning.LogEnemyActionTick = true;
    EnemyEntity& enemy = Spawn();
    enemy.EntityView = &View;

    Fight.Calls.All.clear();
    Fight.Step(2);
    EXPECT_THAT(Fight.Calls.All, ElementsAre("ChangeAnimation(roar, True)", "ShakeCamera()", "HideEntityChild(wing)",
                                             "PlayParticleName(fire)", "ChangeAnimation(bite, True)",
                                             "ChangeStatePos((1,2))", Format("ShowFightTalk(4, {0})", enemy.EntityId)));
    EXPECT_TRUE(Logs.Contains("1 - Imp 招式： 1 - act 第 1 部分 Tick:0"));
    EXPECT_TRUE(enemy.IsBeIgnored() && enemy.ReceiveForceAttack);
}

TEST_F(EnemyPart, EventsReshapeItsBoxesAndRunTheCustomCountdown) {
    Row.ExtraBoundingBoxList.resize(1);
    AddEvent(EnemyEventType::ChangeBoundingCenter, 0).VectorParam1 = {1, 2};
    AddEvent(EnemyEventType::ChangeBoundingHalfSize, 1).VectorParam1 = {3, 4};
    AddEvent(EnemyEventType::ChangeBoundingCenter, -1);
    AddEvent(EnemyEventType::ShowCustomTime, 20).IntParam2 = 6;
    AddEvent(EnemyEventType::HideCustomTime, 0, 30);
    EnemyEntity& enemy = Spawn();

    EXPECT_THAT(OverTicks(2, [&] { return Level().TargetCustomTime; }), ElementsAre(20, -1));
    EXPECT_EQ(Level().CustomTimeTipId, 6);
    EXPECT_EQ(enemy.BoundingBox.FirstBoxCenter(), LVector2(1, 2));
    EXPECT_EQ(enemy.BoundingBox.GetBoxByIndex(1)->HalfSize, LVector2(3, 4));
}

TEST_F(EnemyPart, ASoundRollsWhateverItsChance) {
    AddEvent(EnemyEventType::PlaySound, 0).IntParam2 = 70;
    AddEvent(EnemyEventType::PlaySound, 100).IntParam2 = 71;
    Spawn();
    EXPECT_EQ(DrawsInTicks(1), 2);
    EXPECT_THAT(Fight.Calls.Of("PlaySound"), ElementsAre("PlaySound(71)"));
}

TEST_F(EnemyPart, ReportsAMissingEventOnceAndRefusesAnUnknownChildOperation) {
    Part().EventList = {{8, 0}};
    Spawn();
    Fight.Step(3);
    EXPECT_THAT(Logs.Messages(LogLevel::Error), ElementsAre("1-Imp 1-act使用了不存在的事件8!"));

    Part().ChildOperateList = {{"wing", BulletChildOperateType{6}}};
    EXPECT_ERROR(Spawn().DoUpdate(TickLength), OutOfRangeError, "child operation 6");
}

}  // namespace
}  // namespace tavro
