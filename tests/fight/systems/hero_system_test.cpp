/*
 * Runs small simulated fights to check who counts as whose hero, what a death or revival sets off,
 * how wingmen and the dragon join, whom a skill ball reaches and how long timed states last.
 * Tuning, level and player data are edited before Start, which builds the entities the checks then
 * ask about. Time passes through Step and StepUntil in ticks of 30 ms, so the expected counts are
 * durations divided by 30 and rounded up. Random choices are compared with a second generator in
 * the same state, which makes the number and order of draws part of the tested behaviour.
 */
#include "fight/entities/dragon_entity.h"
#include "fight/entities/wingman_entity.h"
#include "fight/systems/systems_fixture.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trigger = SkillTriggerType;

using HeroStart = SystemsTest;
using HeroDeath = SystemsTest;
using HeroStages = SystemsTest;

TEST_F(HeroStart, NumbersPlayersOverAllTeamsButMakesOnlyTeamAsHeroesOutsidePvp) {
    AddPlayer(0);
    // Numbering runs on through the teams: the first holds players 0 and 1, so this one becomes 2
    // whatever index its data carries.
    AddPlayer(1).PlayerIndex = 40;
    Settings.LocalPlayerId = 2;
    Start();

    EXPECT_EQ(Player(2).PlayerId, 2);
    EXPECT_EQ(Simulator().LocalTeam, EntityTeam::B);
    EXPECT_EQ(Player(2).AssistSkiller->Data, nullptr);
    // With hostile set, the team named is the one that asks, so B gets the two heroes of A. Its
    // own list stays empty because this is no PvP level.
    EXPECT_EQ(Heroes().GetHeroesByTeam(EntityTeam::B, /*hostile=*/true).size(), 2U);
    EXPECT_THAT(Heroes().GetHeroesByTeam(EntityTeam::B), IsEmpty());
    EXPECT_THAT(Heroes().GetHeroesByTeam(EntityTeam::None, /*hostile=*/true), IsEmpty());

    // Two ships of one team stand 300 to either side of 720; a lone ship stands on it.
    EXPECT_EQ(Player(0).Transform.Pos.x, 420);
    EXPECT_EQ(Player(1).Transform.Pos.x, 1020);
    EXPECT_EQ(Player(2).Transform.Pos.x, 720);
    EXPECT_EQ(Heroes().GetPlayerPosRangeY(EntityTeam::B), Tuning.PlayerPosRangeY);
}

TEST_F(HeroStart, APvpLevelSplitsTheFieldAndCountsATeamWithoutHeroesAsDead) {
    AddOpponent().HeroList.clear();
    Start();
    Heroes().SetPlayerPosRange(/*isX=*/false, {50, 2000});

    // The outer limits 50 and 2000 stay as set, while A has to stop at 1000 and B at 1280, which
    // leaves a gap between them.
    EXPECT_EQ(Heroes().GetPlayerPosRangeY(EntityTeam::A), LVector2(50, 1000));
    EXPECT_EQ(Heroes().GetPlayerPosRangeY(EntityTeam::B), LVector2(1280, 2000));
    // Having no heroes at all counts as dead from the start, without a death ever happening.
    EXPECT_TRUE(Procedure().TeamBAllDead);
    EXPECT_FALSE(Procedure().TeamAAllDead);
    EXPECT_FALSE(Heroes().CheckPlayerCanMove(1));
}

#if defined(TAVRO_CHECK_RULES)
TEST_F(HeroStart, AHeroThatChangesItsPlayerOrTeamOnceGroupedIsAnError) {
    Start();
    // The heroes must already be grouped by player and team when the fields change, so a query
    // comes first.
    ASSERT_GT(Heroes().GetHeroCount(0), 0);

    HeroEntity& hero = *Heroes().GetHeroes(0).front();
    hero.PlayerId = 1;
    EXPECT_ERROR(Heroes().GetHeroCount(1), InvalidOperationError, "has changed its player or team");
    // Put back, so that the second error can come from the team alone.
    hero.PlayerId = 0;
    hero.EntityTeam = EntityTeam::B;
    EXPECT_ERROR(Heroes().GetHeroesByTeam(EntityTeam::B), InvalidOperationError, "has changed its player or team");
}
#endif

TEST(HeroSetUp, ABrokenOneIsAnError) {
    // Each entry spoils one thing in a set-up that loads without trouble. Which message comes is
    // left open; it just has to be an Error at the start.
    const std::vector<std::function<void(TestFight&)>> faults{
        [](TestFight& fight) { fight.HeroData().PlayerIndex = 5; },
        [](TestFight& fight) { fight.PlayerData().AssistSkill = nullptr; },
        [](TestFight& fight) { fight.PlayerData().RuleList.reset(); },
        [](TestFight& fight) { fight.PlayerData().HeroList.push_back(nullptr); },
        [](TestFight& fight) { fight.Level.LevelSpecialMode = LevelSpecialMode::Pvp; },
        [](TestFight& fight) { fight.SetUpData.TeamList[0]->Players.clear(); },
        [](TestFight& fight) { fight.SetUpData.TeamList.clear(); },
    };
    for (const auto& breakSetUp : faults) {
        TestFight fight;
        // Loading comes before the damage, because the faults edit the loaded set-up and it is
        // StartSimulate that has to refuse it.
        fight.Load();
        breakSetUp(fight);
        EXPECT_THROW(fight.Simulator().StartSimulate(), Error);
    }
}

// Each side's room is the smallest that one of the occupied slots leaves there. Slot 6 alone gives
// {30, 10}; together with slot 3 the first value stays 30 and the second falls to 0.
TEST(Formation, LeavesRoomByItsOutermostSlots) {
    struct Case {
        std::vector<int> Slots;
        LVector2 Room;
    };
    const std::vector<Case> cases{{{0}, {40, 40}}, {{0, 1, 5}, {10, 20}}, {{4}, {20, 20}},   {{5}, {10, 30}},
                                  {{6}, {30, 10}}, {{2}, {0, 40}},        {{3, 6}, {30, 0}}, {{2, 3, 4}, {0, 0}}};
    for (const Case& test : cases) {
        TestFight fight;
        fight.Tuning.HeroPosXFix = 10;
        // The default hero would take a slot of its own and distort the result.
        fight.PlayerData().HeroList.clear();
        for (const int slot : test.Slots) fight.AddHero().HeroIndex = slot;
        fight.Start();
        EXPECT_EQ(fight.World().HeroSystem->GetHeroPosXFix(EntityTeam::A), test.Room);
    }
}

// Heroes 1 and 2 share both id and slot, so each search has two candidates and must settle on the
// earlier one.
TEST_F(HeroStart, SearchesGiveTheFirstMatch) {
    HeroData().HeroType = HeroType::Defender;
    HeroData().HeroIndex = 3;
    AddHero(0, 7).HeroIndex = 1;
    FightHeroData& leader = AddHero(0, 7);
    leader.HeroIndex = 1;
    leader.HeroType = HeroType::Main;
    leader.HeroGender = HeroGender::Female;
    leader.CurHp = 250;
    Start();

    // Hero 0 was added first but sits in slot 3, so it loses to the heroes in slot 1.
    EXPECT_EQ(Heroes().GetFirstValidHero(EntityTeam::A), &Hero(1));
    EXPECT_EQ(Heroes().GetHeroById(EntityTeam::A, 7), &Hero(1));
    EXPECT_EQ(Heroes().GetHeroByIndex(0, 1), &Hero(1));
    EXPECT_EQ(Heroes().GetHeroCountByType(0, HeroType::Defender), 1);
    EXPECT_EQ(Heroes().GetHeroCountByGender(0, HeroGender::Male), 2);
    // The shares are added, not averaged: 1 + 1 + 250/1000 = 2.25.
    EXPECT_EQ(Heroes().GetTotalHpPercent(EntityTeam::A), LFloat::Raw(2250));
    EXPECT_EQ(Heroes().GetMainHero(0), &Hero(2));
    Hero(2).DoDie();
    // With the main hero dead, the first one in the list stands in, although it is a defender in
    // slot 3.
    EXPECT_EQ(Heroes().GetMainHero(0), &Hero(0));
}

TEST_F(HeroStart, AnswersForOnePlayerFollowTheHeroesAsTheyComeAndGo) {
    AddPlayer(0);
    AddHero(0).HeroIndex = 2;
    Start();
    HeroEntity* const first = &Hero(0);
    HeroEntity* const second = &Hero(1);
    HeroEntity* const other = &Hero(2);
    EXPECT_THAT(Heroes().GetHeroes(0), ElementsAre(first, second));
    EXPECT_THAT(Heroes().GetHeroes(1), ElementsAre(other));

    Store().DestroyEntity(*other);
    // A copy, because the original is the data hero 0 was made from and must keep its own player.
    auto data = std::make_shared<FightHeroData>(HeroData());
    data->PlayerIndex = 1;
    HeroEntity* const late = &Heroes().AddHero(data, 4, EntityTeam::A, 1);
    // The list has to drop the destroyed hero and take in the late one, so an answer remembered
    // from the queries above would be wrong here.
    EXPECT_THAT(Heroes().GetHeroes(1), ElementsAre(late));
    EXPECT_EQ(Heroes().GetHeroByIndex(1, 4), late);
    EXPECT_EQ(Heroes().GetHeroCount(1), 1);
    EXPECT_THAT(Heroes().GetHeroesByTeam(EntityTeam::A), ElementsAre(first, second, late));
    // An unknown player gets an empty list, not an error.
    EXPECT_THAT(Heroes().GetHeroes(2), IsEmpty());
}

// TeamHeroDie goes to the dead hero's mates under the same player and to that player's caster.
// Neither the victim nor another player's hero in the same team hears it; the enemy gets
// HostileDie instead.
TEST_F(HeroDeath, IsToldToThePlayersOwnAndToTheHostile) {
    AddHero(0);
    AddPlayer();
    Start();
    EnemyEntity& enemy = SpawnEnemy();
    Step(1);
    HeroEntity& victim = Hero(0);
    HeroEntity& mate = Hero(1);
    HeroEntity& otherPlayersHero = Hero(2);
    for (BaseEntity* listener :
         std::initializer_list<BaseEntity*>{&victim, &mate, &otherPlayersHero, Player().AssistSkiller}) {
        Listen(*listener, Trigger::TeamHeroDie);
    }
    Listen(enemy, Trigger::HostileDie);

    victim.DoDie();
    EXPECT_EQ(TimesHeard(mate, Trigger::TeamHeroDie), 1);
    EXPECT_EQ(TimesHeard(*Player().AssistSkiller, Trigger::TeamHeroDie), 1);
    EXPECT_EQ(TimesHeard(enemy, Trigger::HostileDie), 1);
    // Counts can't be negative, so a sum of 0 proves that neither of the two heard it.
    EXPECT_EQ(TimesHeard(victim, Trigger::TeamHeroDie) + TimesHeard(otherPlayersHero, Trigger::TeamHeroDie), 0);
    EXPECT_FALSE(Player(0).IsDead);

    // A player is dead once its last hero is, but the team's flag waits for the other player's
    // hero.
    mate.DoDie();
    EXPECT_TRUE(Player(0).IsDead);
    EXPECT_FALSE(Procedure().TeamAAllDead);

    otherPlayersHero.DoDie();
    EXPECT_TRUE(Procedure().TeamAAllDead);
    EXPECT_TRUE(Heroes().ReviveHero(0, {}, 1));
    // Revival brings a hero back without clearing either flag, so both may be set while a hero
    // lives.
    EXPECT_TRUE(Player(0).IsDead && Procedure().TeamAAllDead);
}

TEST_F(HeroDeath, ARevivedHeroKeepsItsSlotAndItsOneRecord) {
    AddHero(0, 7).HeroSuit = 3;
    Start();
    Listen(Hero(0), Trigger::TeamHeroRevive);
    // Noted before the death, so that the lookup below shows the revived hero still writing to the
    // same record.
    const int statisticId = Hero(1).StatisticId;
    Hero(1).DoDie();
    Step(5);

    // The last argument is a share of full health: 0.25 of 1000 gives the 250 checked below.
    ASSERT_TRUE(Heroes().ReviveHero(0, {100, 200}, LFloat::Raw(250)));
    HeroEntity& revived = Hero(1);
    EXPECT_EQ(revived.HeroIndex, 1);
    EXPECT_EQ(revived.Transform.Pos, LVector2(100, 200));
    EXPECT_EQ(revived.Attribute.CurHp, 250);
    EXPECT_EQ(TimesHeard(Hero(0), Trigger::TeamHeroRevive), 1);
    // Nobody is left among the dead, so the call reports failure.
    EXPECT_FALSE(Heroes().ReviveHero(0, {}, 1));

    revived.DoDie();
    // Two heroes make two records; a new record on revival would make it three.
    EXPECT_EQ(Stats().GetFightContribution().size(), 2U);
    const FightContribution& record = Stats().GetFightContribution().At(statisticId, "the records");
    // The second death overwrites the tick of the first, which happened at tick 0.
    EXPECT_EQ(record.DieTick, 5);
    EXPECT_EQ(record.SuitId, 3);
}

TEST_F(HeroDeath, RevivalPassesOverAHeroThatDiedUnderABan) {
    SkillPartInfo ban;
    ban.TriggerType = Trigger::Passive;
    ban.ResultType = SkillResultType::AddBuff;
    ban.BuffType = BuffType::CannotRevive;
    // The ban must not run out by itself, as it has to count after its bearer has died.
    ban.ResultDurationType = DurationType::Infinite;
    AddSkill(100, {ban});
    AddHero(0, 7).AddSkill(100);
    AddHero(0, 8);
    Start();
    Step(2);
    // Index 1 is right both times: hero 7 leaves the list as it dies and hero 8 moves up. Hero 7
    // is therefore the first among the dead.
    for (int count = 0; count < 2; ++count) Heroes().GetHeroes(0).at(1)->DoDie();
    Step(2);

    EXPECT_TRUE(Heroes().ReviveHero(0, {}, 1));
    EXPECT_EQ(Hero(1).HeroInfoId, 8);
    // Hero 7 is the one left and stays banned, so nothing is revived and it remains in the dead
    // list.
    EXPECT_FALSE(Heroes().ReviveHero(0, {}, 1));
    EXPECT_EQ(Player().DeadHeroList.size(), 1U);
}

// Gives the wingman tests their types and a readable picture of the escort. AddTypes has to run
// before Start, because it fills tuning and skill rows.
class Wingmen : public SystemsTest {
public:
    void AddTypes(std::initializer_list<int> typeIds) {
        // Skills count up from 200, one for each level, and all types share that range.
        for (int level = 0; level < WingmanEntity::MAX_LEVEL; ++level) AddIdleSkill(200 + level);
        for (const int typeId : typeIds) Tuning.WingmanConfigList.push_back({typeId, 200, AttributeId});
    }

    /// The slot, type and level of each, oldest first.
    std::vector<std::string> Escort() {
        std::vector<std::string> escort;
        for (const WingmanEntity* wingman : All<WingmanEntity>()) {
            escort.push_back(
                Format("{0} {1}:{2}", wingman->IsFront ? "front" : "back", wingman->WingmanTypeId, wingman->Level));
        }
        return escort;
    }
};

TEST_F(Wingmen, TypesComeFromAShuffleOfTheWholeList) {
    AddTypes({3, 5, 7, 9});
    SetUpData.RandomSeed = 99;
    PlayerData().HeroList.clear();  // A starting hero draws too.
    Start();

    RandomService twin;
    twin.InitSeed(99);
    std::vector types{3, 5, 7, 9};
    // A forward shuffle: position 0 swaps with one of 0 to 3, position 1 with one of 1 to 3, and
    // so on. The last position needs no draw, so four types cost three draws.
    for (const int index : {0, 1, 2}) std::swap(types[index], types[twin.Range(index, 4)]);
    EXPECT_THAT(Heroes().AvailableWingmanTypes, ElementsAre(types[0], types[1]));
    // Fails if the shuffle stops early, even though just the first two types are used, because
    // later draws would then shift.
    EXPECT_EQ(Random().Next(), twin.Next());
}

TEST_F(Wingmen, WithOneTypeNoneIsAvailableAndNoFollowUpPartFires) {
    AddTypes({3});
    std::vector<SkillPartInfo> parts(3);
    for (SkillPartInfo& part : parts) {
        part.TriggerType = Trigger::Part;
        part.ResultType = SkillResultType::NoResult;
    }
    parts[0].TriggerType = Trigger::SpecialBall;
    parts[0].TriggerPartByWingman = true;
    parts[0].TriggerPartList = {2, 3};
    AddSkill(100, parts);
    HeroData().AddSkill(100);
    Start();

    const auto twin = TwinStream(5);
    Heroes().GetSpecialBall(EntityTeam::A, 0);
    EXPECT_THAT(Heroes().AvailableWingmanTypes, IsEmpty());
    twin->Roll();  // The one cast's roll for extra casts.
    // An equal next value means that the cast drew nothing beyond that roll, as choosing a
    // follow-up part would have done.
    EXPECT_EQ(Random().Next(), twin->Next());
}

TEST_F(Wingmen, FillTheFrontThenTheBackWhichAThirdTypeTakesOver) {
    AddTypes({3, 5, 7});
    Start();
    // Type 0 adds nobody, the first 3 takes the front, the second 3 raises it to level 2, and 5
    // takes the back.
    for (const int typeId : {0, 3, 3, 5}) Heroes().AddWingman(0, typeId);
    // There is no player 9, so the call changes nothing.
    Heroes().AddWingman(9, 3);
    EXPECT_THAT(Escort(), ElementsAre("front 3:2", "back 5:1"));

    // With both places taken, a new type replaces the back wingman and starts at level 1.
    Heroes().AddWingman(0, 7);
    EXPECT_THAT(Escort(), ElementsAre("front 3:2", "back 7:1"));
    EXPECT_FALSE(Heroes().IsWingmanMaxLevel(Player(), 3));

    // Four more on top of level 2 would make 6, but the level stops at 5.
    for (int count = 0; count < 4; ++count) Heroes().AddWingman(0, 3);
    EXPECT_THAT(Escort(), ElementsAre("front 3:5", "back 7:1"));
    EXPECT_TRUE(Heroes().IsWingmanMaxLevel(Player(), 3));
    // Type 5 was replaced, and a type that is not in the escort is never at its maximum.
    EXPECT_FALSE(Heroes().IsWingmanMaxLevel(Player(), 5));

    All<WingmanEntity>()[0]->DoDestroy();
    Heroes().AddWingman(0, 3);
    // The level is lost with the wingman: type 3 returns to the free front at level 1. It is
    // listed last because it is now the younger.
    EXPECT_THAT(Escort(), ElementsAre("back 7:1", "front 3:1"));
}

TEST_F(Wingmen, TheDragonOfTheirLevelComesOnlyWhenCalledAndOnlyOnce) {
    Level.EnableWingman = true;
    PlayerData().Dragon = std::make_shared<FightDragon>();
    PlayerData().Dragon->DragonId = 70;
    AddRow(HeroInfo()).HeroId = 70;
    Start();
    // Owning a dragon and having wingmen enabled is not enough to bring it in.
    EXPECT_EQ(Heroes().GetDragon(0), nullptr);

    Heroes().ActiveDragon(0, 5);
    // The repeated call must leave the first dragon in place and add no second one.
    Heroes().ActiveDragon(0, 5);
    EXPECT_THAT(All<DragonEntity>(), ElementsAre(Heroes().GetDragon(0)));
    EXPECT_TRUE(Heroes().GetDragon(0)->IsEntering);
}

// Start runs in the constructor, so tests of this class can change live entities but no longer the
// set-up.
class SkillBall : public SystemsTest {
public:
    /// A main hero who also answers to defenders' balls, an attacker, a defender, and a second player's main hero.
    SkillBall() {
        AddHero(0, 7);
        AddHero(0, 8).HeroType = HeroType::Defender;
        AddPlayer();
        Start();
        // The last argument is the ball number the hero's ultimate listens for: 1 for the
        // attacker, 2 for the other three.
        for (HeroEntity* hero : All<HeroEntity>()) Listen(*hero, Trigger::Ball, hero == &Hero(1) ? 1 : 2);
        Hero(0).MainHeroUltraType = ToInt(HeroType::Defender);
    }

    /// The heroes whose ultimate the ball fires.
    std::vector<int> Take(int ballType, int heroId = 0, int playerId = HeroSystem::AnyPlayer) {
        Heroes().GetSkillBall(EntityTeam::A, ballType, heroId, playerId);
        std::vector<int> fired;
        for (int index = 0; index < 4; ++index) {
            const int heard = TimesHeard(Hero(index), Trigger::Ball);
            // TimesHeard is a running total. The exchange stores it for the next call, so each
            // Take reports just the heroes its own ball fired.
            if (heard > std::exchange(m_Heard[index], heard)) fired.push_back(index);
        }
        return fired;
    }

private:
    std::array<int, 4> m_Heard{};
};

TEST_F(SkillBall, ReachesTheHeroesOfItsKind) {
    EXPECT_THAT(Take(4), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Take(4, 0, 1), ElementsAre(3));
    // Both players' main heroes share this id, hence two hits.
    EXPECT_THAT(Take(6, HeroId), ElementsAre(0, 3));
    // Hero 3 is no defender but listens for 2, so it fires as well. Ball 12, which draws one
    // defender, chooses between heroes 0 and 2 alone.
    EXPECT_THAT(Take(2), ElementsAre(0, 2, 3));
    EXPECT_THAT(Take(11), ElementsAre(1));
    EXPECT_THAT(Take(13), IsEmpty());
    EXPECT_THAT(Take(5, 0, 9), IsEmpty());
    Hero(0).MainHeroUltraType = 4;
    // Hero 0 now answers to 4, and still ball 14 fires nobody.
    EXPECT_THAT(Take(14), IsEmpty());
}

TEST_F(SkillBall, OfARandomKindDrawsOneHero) {
    for (int seed = 1; seed <= 8; ++seed) {
        // The stream is set anew before each Take, because every ball of this sort uses up a draw.
        const int anyHero = TwinStream(seed)->Range(0, 4);
        EXPECT_THAT(Take(5), ElementsAre(anyHero));
        // The draw is an index into the two candidates, heroes 0 and 2, so a drawn 1 means hero 2.
        const int defender = TwinStream(seed)->Range(0, 2) == 0 ? 0 : 2;
        EXPECT_THAT(Take(12), ElementsAre(defender));
    }
}

TEST_F(HeroStages, ASpecialBallReachesTheTeamsHeroesAndCasters) {
    AddOpponent();
    Start();
    const std::vector<BaseEntity*> listeners{&Hero(0), Player(0).AssistSkiller, &Hero(1), Player(1).AssistSkiller};
    for (BaseEntity* listener : listeners) Listen(*listener, Trigger::SpecialBall, 3);

    Heroes().GetSpecialBall(EntityTeam::B, 3);
    for (const BaseEntity* listener : listeners) {
        EXPECT_EQ(TimesHeard(*listener, Trigger::SpecialBall), listener->EntityTeam == EntityTeam::B ? 1 : 0);
    }
}

TEST_F(HeroStages, InvisibilityAndSuperStarAreOnlyEverLengthened) {
    Tuning.SuperStarScale = 2;
    AddPlayer();
    Start();
    Listen(*Player().AssistSkiller, Trigger::SuperStar);

    // The second round asks for 60 and 90 ms while 300 and 330 ms are running, and must shorten
    // neither.
    for (const int time : {300, 60}) {
        Heroes().EnterInvisible(Milliseconds(time));
        Heroes().EnterSuperStar(Milliseconds(time + 30));
    }
    // The trigger fires on each call, even on the one that doesn't lengthen anything.
    EXPECT_EQ(TimesHeard(*Player().AssistSkiller, Trigger::SuperStar), 2);
    EXPECT_EQ(Hero(1).PrefabScale, 1);

    EXPECT_EQ(StepUntil([&] { return !Heroes().IsInvisible(); }), 10);
    // Invisibility ends after 300 / 30 = 10 ticks, but the super star has one tick left, so ship
    // and hero are both still at scale 2.
    EXPECT_EQ(Player().PrefabScale + Hero().PrefabScale, 4);
    Step(1);
    EXPECT_EQ(Player().PrefabScale + Hero().PrefabScale, 2);
}

TEST_F(HeroStages, ASecondRushStartsOver) {
    Tuning.RushDuration = Milliseconds(290);
    Start();
    Listen(*Player().AssistSkiller, Trigger::Rush);

    Heroes().StartRush(720, 0);
    Step(4);
    // 290 - 4 * 30 = 170.
    EXPECT_EQ(Heroes().GetRushRemainTime(), 170);
    Heroes().StartRush(720, 0);
    // A full 290 ms takes 10 ticks. Keeping the old clock would give 6, adding to it 16.
    EXPECT_EQ(StepUntil([&] { return !Heroes().IsRush(); }), 10);
    EXPECT_EQ(TimesHeard(*Player().AssistSkiller, Trigger::Rush), 2);
}

TEST_F(HeroStages, TheRushStageCarriesTheShipToItsPlaceInTheTunedTime) {
    Tuning.RushStagePlayerPos = {720, 800};
    Tuning.RushStageMoveTime = Milliseconds(300);
    Tuning.RushStageSwitchBulletId = 5;
    Tuning.RushStageBgBulletId = 6;
    AddStillBullet(5);
    AddStillBullet(6);
    Start();

    Heroes().EnterRushStage();
    EXPECT_TRUE(Heroes().InRushStage());
    Step(1);
    // The way from 500 to 800 is covered evenly in ten ticks, 30 units each.
    EXPECT_EQ(Player().Transform.Pos, LVector2(720, 530));

    Heroes().LeaveRushStage();
    EXPECT_FALSE(Heroes().InRushStage());
    // Entering fires the switch bullet and the background, leaving fires the switch bullet again.
    EXPECT_THAT(BulletIds(), ElementsAre(5, 6, 5));
}

TEST_F(HeroStages, TheHitCameraHasACooldown) {
    Tuning.HeroHitCameraEvent = 4;
    Tuning.HeroHitCameraCd = Milliseconds(90);
    CameraEventInfo shake;
    shake.EventType = CameraEventType::Shake;
    AddCamera(4, {shake});
    Start();

    for (int tick = 0; tick < 6; ++tick) {
        Heroes().StartHeroHitCamera();
        Step(1);
    }
    // 90 ms are three ticks, so of six requests the first and the fourth get through.
    EXPECT_EQ(Calls.Of("ShakeCamera").size(), 2U);
}

}  // namespace
}  // namespace tavro
