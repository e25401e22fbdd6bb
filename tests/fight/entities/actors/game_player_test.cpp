#include "actor_test.h"
#include "fight/entities/bullet_entity.h"
#include "math/lmath.h"

namespace tavro {
namespace {

class Ship : public ActorTest {
protected:
    LVector2& Pos(int32_t player = 0) { return Fight.Player(player).Transform.Pos; }

    void Steer(int32_t x, int32_t y) {
        Fight.Move(x, y);
        Fight.Step();
    }

    void StartWithOpeningFlight() {
        Fight.Level.NoStartAnim = false;
        Tuning.LevelStartWaitTime = 3;
        Tuning.LevelStartPlayerPos = -100;
        Tuning.LevelStartPlayerTargetPos = -20;
        Tuning.LevelStartHeroSpeed = 1000;
        Tuning.LevelStartHeroScale = 2;
        Fight.Start();
    }
};

TEST_F(Ship, MovesOneStepTowardTheTargetOfThatTickOnly) {
    Fight.Start();
    Steer(720, 800);
    EXPECT_EQ(Pos(), LVector2(720, 530));
    Fight.Step();
    EXPECT_EQ(Pos(), LVector2(720, 530));

    Heroes().AllowOpByProp(false);
    Steer(720, 800);
    EXPECT_EQ(Pos(), LVector2(720, 530));
}

TEST_F(Ship, KeepsItsTargetWithinTheRangeInWholeUnits) {
    Tuning.PlayerPosRangeX = LVector2::Raw(120'500, 1'300'900);
    Tuning.PlayerPosRangeY = LVector2::Raw(50'500, 2'000'000);
    Tuning.HeroPosXFix = 10;  // A lone centre hero leaves room for two slots on either side.
    Fight.Start();

    EXPECT_EQ(Fight.Player().UnpackMoveTarget(2'001'500), LVector2(667, 500));
    EXPECT_EQ(Fight.Player().UnpackMoveTarget(0), LVector2(100, 50));
    EXPECT_EQ(Fight.Player().UnpackMoveTarget(8'999'999), LVector2(1320, 2000));
}

TEST_F(Ship, SettlesOnWholeUnitsWithoutInput) {
    Fight.Start();
    Pos() = LVector2::Raw(100'700, 200'000);
    Fight.Step();
    EXPECT_EQ(Pos(), LVector2(100, 200));
}

TEST_F(Ship, KeepsATrailOfTenAndFreezesItWhileEveryHeroIsHeld) {
    Fight.Start();
    for (int32_t i = 0; i < 12; ++i) Steer(720, 510 + 10 * i);
    const std::vector<LVector2> trail = Fight.Player().LastPosList;
    ASSERT_EQ(trail.size(), 10U);
    EXPECT_EQ(trail.front(), LVector2(720, 520));
    EXPECT_EQ(trail.back(), LVector2(720, 610));

    Fight.Hero().Attribute.OnControlAdded(ControlType::Fetter);
    Steer(0, 0);
    EXPECT_EQ(Pos(), LVector2(720, 620));
    EXPECT_EQ(Fight.Player().LastPosList, trail);
}

TEST_F(Ship, LeansOnlyWhenItMovesMoreThanFiveUnitsSideways) {
    Fight.Start();
    const std::pair<int32_t, AnimationStateType> moves[] = {{725, AnimationStateType::Idle},
                                                            {731, AnimationStateType::Right},
                                                            {726, AnimationStateType::Idle},
                                                            {720, AnimationStateType::Left}};
    for (const auto& [x, lean] : moves) {
        Steer(x, 500);
        EXPECT_EQ(Fight.Player().WingAnimationState, lean) << x;
        EXPECT_EQ(Fight.Hero().AnimationState, lean) << x;
    }
}

TEST_F(Ship, ForcedMoveOverridesInputAndEndsWhenExactlyOneStepAway) {
    Fight.Start();
    Fight.Player().SetForceMove({720, 600}, 50);
    Steer(0, 0);
    EXPECT_EQ(Pos(), LVector2(720, 550));
    Steer(0, 0);
    EXPECT_EQ(Pos(), LVector2(720, 600));
    Steer(730, 600);
    EXPECT_EQ(Pos(), LVector2(730, 600));
}

TEST_F(Ship, RidesItsCarrierAndLosesOneTickWhenThatIsGone) {
    Fight.Start();
    EnemyEntity& carrier = Fight.SpawnEnemy({300, 900});
    Fight.Player().PositionBulletId = carrier.EntityId;
    Steer(310, 900);
    EXPECT_EQ(Pos(), LVector2(300, 900));

    carrier.DoDestroy();
    Steer(310, 900);
    EXPECT_EQ(Pos(), LVector2(300, 900));
    Steer(310, 900);
    EXPECT_EQ(Pos(), LVector2(310, 900));
}

TEST_F(Ship, ClimbsIntoTheLevelAndHovers) {
    Tuning.LevelStartPlayerShakeSpeed = 100;
    Tuning.LevelStartPlayerShakePos = 5;
    StartWithOpeningFlight();
    EXPECT_EQ(Pos(), LVector2(720, -100));
    EXPECT_THAT(OverTicks(9, [&] { return Pos().y; }), ElementsAre(-70, -40, -20, -17, -14, -17, -20, -23, -20));
}

TEST_F(Ship, JittersBackTowardItsStartUntilTheStartAnimation) {
    Tuning.LevelStartPlayerShakeSpeedXRange = 100;
    Tuning.LevelStartPlayerShakePosXRange = 50;
    Tuning.LevelStartPlayerBackSpeed = 100'000;
    Tuning.LevelStartHeroScaleTime = LFloat::Raw(100);
    StartWithOpeningFlight();

    Pos().x = 745;
    SeedDice();
    Fight.Step();
    EXPECT_EQ(Pos().x, 745 + Dice.Range(LFloat(-150), LFloat(50)) * TickLength);

    Heroes().LevelStartAnim();
    EXPECT_EQ(DrawsInTicks(1), 0);
    EXPECT_EQ(Pos(), LVector2(720, 500));
    EXPECT_THAT(OverTicks(4, [&] { return Fight.Player().PrefabScale._val; }), ElementsAre(1400, 1100, 1000, 1000));
}

TEST_F(Ship, FliesOffTheTopWhenTheLevelEnds) {
    Tuning.LevelStartHeroSpeed = 2000;
    Fight.Start();
    Level().IsLevelEnd = true;
    Steer(0, 0);
    EXPECT_EQ(Pos(), LVector2(720, 560));
}

TEST_F(Ship, RushesUpwardAndTowardTheRushPoint) {
    Tuning.RushDuration = 1;
    Tuning.RushSpeedY = 1000;
    Tuning.RushAddPositionY = 550;
    Fight.Start();
    Heroes().StartRush(765, 0);

    EXPECT_THAT(OverTicks(3, [&] { return Pos(); }),
                ElementsAre(LVector2(750, 530), LVector2::Raw(765'000, 559'100), LVector2::Raw(765'000, 559'100)));
    EXPECT_EQ(Fight.Calls.Of("UpdateSlideSkewPos").front(), Format("UpdateSlideSkewPos({0})", LVector2(750, 530)));
}

TEST_F(Ship, ASlantedRushDriftsWithTheExtraScrollUpToTheBorder) {
    Tuning.RushDuration = 1;
    Tuning.RushSpeedY = 10'000;
    Tuning.RushSpeedRatio = 2;
    Tuning.PlayerPosRangeX = {0, 760};
    Fight.Start();
    Heroes().StartRush(720, 30);

    // The map scrolls 1400 faster than usual, which is 42 a tick.
    const LFloat radians = LFloat::Raw(523);
    const LFloat drift = 42 * LMath::Sin(radians) / LMath::Cos(radians);
    EXPECT_THAT(OverTicks(2, [&] { return Pos().x; }), ElementsAre(720 + drift, 760));
}

TEST_F(Ship, InTheRushStageOnlySlidesSidewaysAndGathersSpeed) {
    Tuning.RushStagePlayerPos = {720, 500};
    Tuning.RushStagePlayerAcceleration = 1000;
    Tuning.RushStagePlayerSpeed = 50;
    Fight.Start();
    Heroes().EnterRushStage();
    Fight.Step();

    Steer(1000, 900);  // At 30: 0.003 of 280.
    EXPECT_EQ(Pos(), LVector2::Raw(720'840, 500'000));
    Steer(1000, 900);  // At 50: 0.005 of 279.16.
    EXPECT_EQ(Pos(), LVector2::Raw(722'235, 500'000));
}

TEST_F(Ship, InATwoTeamFightTheOpponentIsMirroredAndSteeringWorksDuringTheWait) {
    Fight.AddOpponent();
    Tuning.PvpStartWaitTime = 3;
    Tuning.PlayerBoundingCenter = {3, 4};
    Fight.Start();

    GamePlayer& opponent = Fight.Player(1);
    EXPECT_TRUE(opponent.ReverseAttack);
    EXPECT_EQ(Pos(1), LVector2(720, 1780));
    EXPECT_EQ(opponent.BoundingBox.Group, CollisionGroup::TeamBPlayer);
    EXPECT_EQ(opponent.BoundingBox.FirstBoxCenter(), LVector2(-3, -4));
    EXPECT_EQ(opponent.GetPvpHostilePlayer(), &Fight.Player(0));

    opponent.AiStrongTime = LFloat::Raw(20);
    Steer(730, 500);
    Steer(740, 500);
    EXPECT_EQ(Pos(0), LVector2(740, 500));
    EXPECT_EQ(opponent.AiStrongTime, LFloat::Raw(-10));
}

TEST_F(Ship, StartsWithTheMagnetOfItsPlayer) {
    BulletBoxInfo box;
    box.PathInfoList.emplace_back().FlyDuration = 1000;
    Tuning.MagnetBulletId = Fight.AddBullet(1, {box}).BulletId;
    Tuning.SpMagnetBulletId = Fight.AddBullet(2, {box}).BulletId;
    Fight.AddPlayer().IsAutoCoin = true;
    Fight.Start();

    const std::vector<BulletEntity*> magnets = Fight.All<BulletEntity>();
    ASSERT_EQ(magnets.size(), 2U);
    EXPECT_EQ(magnets[0]->BulletId, 1);
    EXPECT_EQ(magnets[1]->BulletId, 2);
}

TEST_F(Ship, DumpsItsStateUnderTheKnownLabels) {
    Fight.PlayerData().AssistSkill->WingId = 7;
    Fight.Start();
    EXPECT_EQ(DumpOf(Fight.Player()),
              "BeIgnoreFromSkill:0\nEntityId:1\nHasView:True\nIsDead:False\nIsDestroyed:False\nLocalId:0\n"
              "PrefabName:v_7\nReceiveForceAttack:False\nWeakPointHp:0\nEntityType:Player\nInput:\nTransform:\n"
              "\tDeg:0\n\tPos:(720.0001,500)\n");
}

}  // namespace
}  // namespace tavro
