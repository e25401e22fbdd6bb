/*
 * Drives the automatic pilot one tick at a time and judges it by how far the ship moved.
 * AutoFightTest sets round tuning numbers, so that each decision shows as one of nine steps;
 * LevelAutoFight adds enemies and still bullets, and PvpAutoFight an opponent. Random choices are
 * checked against a twin stream, which must be taken before the pilot draws and be read in the
 * same order. MoveFrom changes only the position, so a course that the pilot is keeping runs on
 * from one call to the next.
 */
#include "fight/systems/auto_fight.h"

#include "fight/entities/dragon_entity.h"
#include "fight/framework/records/player_input.h"
#include "fight/systems/auto_fight_system.h"
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;

constexpr LVector2 Stay{0, 0};
constexpr LVector2 Left{-10, 0}, Right{10, 0}, Front{0, 10}, Back{0, -10};
constexpr LVector2 LeftFront = Left + Front, RightFront = Right + Front, LeftBack = Left + Back,
                   RightBack = Right + Back;

/// A ship that takes steps of 10 units and keeps a course for three ticks. Its cells and lanes are 100 units apart.
class AutoFightTest : public SystemsTest {
public:
    AutoFightTest() {
        PlayerData().IsAi = true;
        Tuning.HeroSpeed = 100'000;
        Tuning.AutoFightMoveDistance = Tuning.AutoFightMoveDistanceScoreMatch = Tuning.PvpAiMoveDistance = 10;
        // Equal ends give every course the same length, whatever is drawn.
        Tuning.AutoFightKeepFrame = {3, 3};
        Tuning.AutoFightPreferPos = 500;
        Tuning.PauseAutoTime = 90;

        Tuning.EvasionRangeHalfSize = {400, 400};
        Tuning.EvasionHalfSize = {40, 40};
        Tuning.EvasionSkewFront = {0, 100};
        Tuning.EvasionSkewMidFront = {100, 100};
        Tuning.EvasionSkewMid = {100, 0};
        Tuning.EvasionSkewMidBack = {100, -100};
        Tuning.EvasionSkewBack = {0, -100};
        Tuning.DangerScore = 10;
        Tuning.SideRangeX = {200, 1240};
        Tuning.SideRangeY = {200, 2000};
        Tuning.SideRangeScore = 5;

        Tuning.AttackSkew = {100, 1000};
        Tuning.AttackHalfSize = Tuning.AttackSideHalfSize = {10, 500};

        Tuning.PvpSameLineDistance = 20;
        Tuning.PvpAiSearchPropDistance = 300;
        Tuning.PvpAiGiveUpPropHp = 3;
        AddPvpProps();
    }

    AutoFight& Pilot() { return *Player().AutoFight; }

    /// How the first ship moves in each of the next ticks.
    std::vector<LVector2> Moves(int ticks) {
        // Measures the whole change of position within a tick, whether it came from the pilot or
        // from a player's input.
        std::vector<LVector2> moves;
        for (int tick = 0; tick < ticks; ++tick) {
            const LVector2 before = Player().Transform.Pos;
            Step(1);
            moves.push_back(Player().Transform.Pos - before);
        }
        return moves;
    }

    LVector2 MoveFrom(LVector2 pos) {
        Player().Transform.Pos = pos;
        return Moves(1)[0];
    }

    /// An enemy that is already in play.
    EnemyEntity& PlaceEnemy(LVector2 pos) {
        EnemyEntity& enemy = SpawnEnemy(pos);
        // Updates the enemies alone, so the ship and its pilot do not use up a tick here.
        Enemies().DoUpdate(TickLength);
        return enemy;
    }

    EnemyEntity& PlaceProp(int x, int hitsLeftForA, int hitsLeftForB) {
        Enemies().CreatePvpPropEnemy(11, 3);
        Enemies().DoUpdate(TickLength);
        // The newest prop is the last in the list. Its place and hits are set after the update,
        // which therefore cannot change them.
        EnemyEntity& prop = Pinned(*Enemies().GetPvpProp().back());
        prop.Transform.Pos = {x, 2200};
        prop.CurHpByPlayerA = hitsLeftForA;
        prop.CurHpByPlayerB = hitsLeftForB;
        return prop;
    }
};

class LevelAutoFight : public AutoFightTest {
public:
    static constexpr int ShotId = 5;

    LevelAutoFight() {
        SkillPartInfo damage;
        damage.TriggerType = SkillTriggerType::None;
        AddSkill(ShotId, {damage});
        AddStillBullet(ShotId, {5, 5});
    }

    /// A dangerous bullet that hangs still.
    BulletEntity& PlaceShot(LVector2 pos) {
        // The bullet needs a shooter, which is put far to the left of the ship and well ahead of
        // it.
        EnemyEntity& shooter = SpawnEnemy({-900, 2200});
        Bullets().CreateBulletBox(ShotId, shooter,
                                  {.SkillId = ShotId, .SkillPartId = 1, .SkillLv = 1, .CreatePos = pos});
        return *All<BulletEntity>().back();
    }
};

TEST_F(LevelAutoFight, SeeksThePreferredHeightFirstAndThenTheMiddle) {
    Start();
    // The preferred height is 500 and the middle is x 720, each with a tolerance of 100 units.
    // Height 601 is 101 too far, so the ship goes back although x 900 is off the middle as well.
    // At height 600 only the sideways error counts: 821 is 101 from the middle and moves, while
    // 820 is exactly 100 away and stays.
    EXPECT_EQ(MoveFrom({900, 601}), Back);
    EXPECT_EQ(MoveFrom({900, 399}), Front);
    EXPECT_EQ(MoveFrom({821, 600}), Left);
    EXPECT_EQ(MoveFrom({619, 400}), Right);
    EXPECT_EQ(MoveFrom({820, 500}), Stay);
    EXPECT_EQ(MoveFrom({620, 500}), Stay);
}

TEST_F(LevelAutoFight, LinesUpWithAnEnemyAndHoldsStillBelowOne) {
    Start();
    PlaceEnemy({1000, 1500});
    EXPECT_EQ(MoveFrom({900, 500}), Right);
    EnemyEntity& onTheLeft = PlaceEnemy({800, 1500});
    // Both enemies are now 100 units away, and the left one wins the tie.
    EXPECT_EQ(MoveFrom({900, 500}), Left);
    EXPECT_EQ(MoveFrom({1000, 500}), Stay);

    // An ignored enemy no longer attracts the ship, so the one at x 1000 counts again.
    onTheLeft.BeIgnoreFromSkill = 1;
    EXPECT_EQ(MoveFrom({900, 500}), Right);
}

TEST_F(LevelAutoFight, CruisesOnlyThroughCellsWhoseRowAndColumnAreFree) {
    Start();
    PlaceShot({1000, 500});  // To the right, which spoils the ship's whole row.
    PlaceShot({900, 600});   // Straight ahead, which spoils the front row.
    EXPECT_EQ(MoveFrom({900, 500}), LeftBack);
    // The second shot is now 100 units behind the ship, between it and the preferred height of
    // 500, so it does not go back.
    EXPECT_EQ(MoveFrom({900, 700}), Stay);
}

TEST_F(LevelAutoFight, DodgesWhereABulletWillBeToARandomCornerAndKeepsThatCourse) {
    Start();
    PlaceShot({720, 800}).CurSpeed = {0, -60};

    const auto twin = TwinStream(8);
    // The upper end of Range is excluded, so the draw is 1 to 4 and the index 0 to 3.
    const LVector2 corner = std::array{LeftFront, RightFront, LeftBack, RightBack}[twin->Range(1, 5) - 1];
    EXPECT_THAT(Moves(3), Each(corner));
    EXPECT_FALSE(World().AutoFightSystem->NeedCheckCollision());
    // A course is the deciding tick plus the three kept ones. That makes four equal moves, three
    // above and one here, and the fifth tick is free again.
    EXPECT_THAT(Moves(2), ElementsAre(corner, Stay));
    EXPECT_TRUE(World().AutoFightSystem->NeedCheckCollision());
}

TEST_F(LevelAutoFight, DodgesAwayFromTheEdgesAndEndsItsCourseBeforeOne) {
    Tuning.AutoFightKeepFrame = {50, 50};
    Start();
    Heroes().SetPlayerPosRange(/*isX=*/true, {0, 135});
    PlaceShot({100, 100});

    // At 100 the ship is below the side range's lower end of 200 in both directions, so RightFront
    // is the one corner that leads away from both edges.
    EXPECT_EQ(MoveFrom({100, 100}), RightFront);
    EXPECT_THAT(Moves(1), ElementsAre(RightFront));
    EXPECT_EQ(Pilot().Status, AutoFightStatus::Keep);
    // The ship goes from x 100 to 110, 120 and now 130. Another step would reach 140, beyond the
    // limit of 135, so the course ends here, long before its 50 ticks.
    EXPECT_THAT(Moves(1), ElementsAre(RightFront));
    EXPECT_EQ(Pilot().Status, AutoFightStatus::Check);
}

TEST_F(LevelAutoFight, AHumansPilotOnlySendsInputsAndYieldsToTheHand) {
    PlayerData().IsAi = false;
    Start();
    EXPECT_EQ(MoveFrom({720, 1000}), Stay);

    Simulator().SetAutoFight(true);
    // An input takes effect one tick after it is sent, hence the Stay at first. For the same
    // reason one more Back follows after the pilot is switched off below.
    EXPECT_THAT(Moves(3), ElementsAre(Stay, Back, Back));
    // The two steps back have brought the ship to height 980, so this is a pure step to the right.
    // It also holds the pilot off for PauseAutoTime, which shows as two still ticks.
    Move(730, 980);
    EXPECT_THAT(Moves(4), ElementsAre(Right, Stay, Stay, Back));

    Simulator().SetAutoFight(false);
    EXPECT_THAT(Moves(2), ElementsAre(Back, Stay));
}

TEST_F(LevelAutoFight, AHumansPilotLeavesTheWorldsStreamAlone) {
    PlayerData().IsAi = false;
    Start();
    PlaceShot({720, 500});
    Simulator().SetAutoFight(true);

    const auto twin = TwinStream(8);
    // The corner cannot be foretold from the twin, so any will do. What counts is that the world's
    // stream has not advanced, since one extra draw would shift all later ones.
    EXPECT_THAT(Moves(2), ElementsAre(Stay, AnyOf(LeftFront, RightFront, LeftBack, RightBack)));
    EXPECT_EQ(Random().Next(), twin->Next());
}

TEST_F(LevelAutoFight, TheLevelMayForbidTheSwitchesAndAnAiIgnoresThem) {
    Level.DisableAutoFight = Level.DisableAutoAssistSkill = true;
    AddPlayer();
    Start();
    for (GamePlayer* player : All<GamePlayer>()) {
        AutoFight& pilot = *player->AutoFight;
        pilot.SetAutoFight(true);
        pilot.SetAutoAssist(true);
        // Each pilot is asked for the value that would betray a mistake: the AI is told to switch
        // off and must refuse, while the human may switch on, because the level does not forbid
        // this one.
        pilot.SetAutoDragon(!player->IsAi);
        pilot.PauseAuto();
        EXPECT_EQ(pilot.IsAuto, player->IsAi);
        EXPECT_EQ(pilot.IsAutoAssist, player->IsAi);
        EXPECT_TRUE(pilot.IsAutoDragon);
        EXPECT_EQ(pilot.Status, player->IsAi ? AutoFightStatus::Check : AutoFightStatus::Disable);
    }
}

TEST_F(LevelAutoFight, FiresChargedSkillsWhenThereIsAnEnemy) {
    AddIdleSkill(100, SkillTriggerType::AssistSkill, 1);
    AddIdleSkill(101, SkillTriggerType::DragonSkill);
    PlayerData().AssistSkill->AssistSkill1 = 100;
    PlayerData().Dragon = std::make_shared<FightDragon>();
    PlayerData().Dragon->DragonId = 70;
    PlayerData().Dragon->AddSkillRange({101});
    GetRow<SkillInfo>(101).SkillType = SkillType::Dragon;
    AddRow(HeroInfo()).HeroId = 70;
    Start();
    // Runs one tick and reads which skills that tick's input asks for.
    const auto fired = [&] {
        Step(1);
        return std::pair(Player().Input->AssistSkill, Player().Input->DragonSkill);
    };

    Player().AssistSkiller->Point = 1000;
    // One point short of the 1000 that the dragon skill needs, so the enemy below sets off only
    // the assist skill.
    Player().Dragon->Point = 999;
    EXPECT_EQ(fired(), std::pair(false, false));
    PlaceEnemy({720, 1500});
    EXPECT_EQ(fired(), std::pair(true, false));
    Player().Dragon->Point = 1000;
    EXPECT_EQ(fired(), std::pair(false, true));
}

TEST_F(LevelAutoFight, InAScoreMatchANearPropComesBeforeEverythingElse) {
    Level.LevelSpecialMode = LevelSpecialMode::ScoreMatch;
    Level.LevelDefeatTime = 60;
    Start();
    PlaceProp(500, 5, 5);
    EnemyEntity& chased = PlaceProp(1000, 5, 4);

    // Both props are within 300 units, at 220 and 280, and the farther one is chosen because it
    // has fewer hits left.
    EXPECT_EQ(MoveFrom({720, 1000}), Right);
    EXPECT_EQ(MoveFrom({980, 1000}), Stay);
    // The chosen prop is 301 units away, just out of reach. The other, at 199, does not take its
    // place, so the ship heads for its preferred height.
    EXPECT_EQ(MoveFrom({699, 1000}), Back);

    chased.CurHpByPlayerA = 1;
    // Team B is behind by 4 - 1 = 3 hits, which PvpAiGiveUpPropHp still allows. With 5 - 1 = 4
    // below, the prop is given up for the other one.
    EXPECT_EQ(MoveFrom({720, 1000}), Right);
    chased.CurHpByPlayerB = 5;  // Team B is too far behind on it now.
    EXPECT_EQ(MoveFrom({720, 1000}), Left);
}

/// The opponent stands at x 720, and the ship's half of the field is too shallow for diagonals.
class PvpAutoFight : public AutoFightTest {
public:
    PvpAutoFight() {
        AddOpponent();
        Tuning.PlayerPosRangeY.x = 400;
        Tuning.PvpTeamABorder = 600;
        Tuning.AutoFightKeepFrame = {0, 0};
        Tuning.PvpAiStrongHpRatio = 2;
        Tuning.PvpAiWeakHpRatio = LFloat::half;
        Tuning.PvpAiStrongSameLineProbability = Always;
        Tuning.PvpAiNormalSameLineProbability = Never;
        Tuning.PvpAiWeakSameLineProbability = Never;
    }

    // The roll is drawn with Range(0, 100) and lies between 0 and 99. These two values are its
    // highest result and one below its lowest.
    static constexpr int Always = 99;
    static constexpr int Never = -1;
};

TEST_F(PvpAutoFight, ChasesANearPropAndKeepsTheMove) {
    Tuning.AutoFightKeepFrame = {3, 3};
    Start();
    PlaceProp(745, 5, 5);
    // From x 720 the prop is 25 units away, more than the 20 that count as one line. The kept
    // course then runs on to 760, past the prop but only 15 units from it, so the ship rests.
    EXPECT_THAT(Moves(6), ElementsAre(Right, Right, Right, Right, Stay, Stay));
}

TEST_F(PvpAutoFight, SeeksTheOpponentsLineWhenStrongerAndShunsItOtherwise) {
    Start();
    // With equal health the normal probability applies, which is Never, so the ship moves away
    // from x 720 on either side.
    EXPECT_EQ(MoveFrom({800, 500}), Right);
    EXPECT_EQ(MoveFrom({600, 500}), Left);
    EXPECT_EQ(MoveFrom({1340, 500}), Stay);

    // Half the health makes the ratio exactly 2, which already counts as stronger.
    Hero(1).Attribute.CurHp = Hp / 2;
    EXPECT_EQ(MoveFrom({800, 500}), Left);
    EXPECT_EQ(MoveFrom({600, 500}), Right);
    EXPECT_EQ(MoveFrom({740, 500}), Stay);

    Player(1).AiStrongTime = 5;
    EXPECT_EQ(MoveFrom({800, 500}), Right);
    // When both have strong time, the ship's own decides.
    Player(0).AiStrongTime = 5;
    EXPECT_EQ(MoveFrom({800, 500}), Left);
}

TEST_F(PvpAutoFight, LeavesTheLineOnTheSideThatHasRoom) {
    Start();
    Player(1).Transform.Pos.x = 100;
    EXPECT_EQ(MoveFrom({100, 500}), Right);
    Player(1).Transform.Pos.x = 1340;
    EXPECT_EQ(MoveFrom({1340, 500}), Left);
}

TEST_F(PvpAutoFight, DrawsRollThenSideThenMoveThenKeepTime) {
    Tuning.PvpTeamABorder = 1000;
    Tuning.AutoFightKeepFrame = {2, 6};
    Start();

    const auto twin = TwinStream(21);
    for (int round = 0; round < 6; ++round) {
        // The roll uses up a number even though its outcome is fixed here. Leaving it out would
        // put every later draw out of step.
        twin->Range(0, 100);
        const LVector2 side = twin->Range(1, 3) == 1 ? Right : Left;
        const LVector2 move = side + std::array{Stay, Back, Front}[twin->Range(0, 3)];
        const int keepTicks = twin->Range(2, 7);

        EXPECT_EQ(MoveFrom({720, 700}), move);
        // Keeping a course draws nothing, so the twin needs no calls for these ticks.
        EXPECT_THAT(Moves(keepTicks), Each(move));
    }
    EXPECT_EQ(Random().Next(), twin->Next());
}

TEST_F(PvpAutoFight, NeitherMovesNorDrawsOnceTheOpponentIsBeaten) {
    Tuning.LevelSettleWaitTime = 10;
    Start();
    Hero(1).DoDie();

    const auto twin = TwinStream(21);
    // While the opponent lived, the ship would have moved right from this place.
    EXPECT_EQ(MoveFrom({800, 500}), Stay);
    EXPECT_EQ(Random().Next(), twin->Next());
}

}  // namespace
}  // namespace tavro
