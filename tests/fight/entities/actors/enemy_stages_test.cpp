#include "enemy_test.h"
#include "fight/combat/skill.h"

namespace tavro {
namespace {

class EnemyStart : public EnemyTest {};

TEST_F(EnemyStart, TakesItsBoxesTemplateAndHeadingFromItsRows) {
    Row.ExtraBoundingBoxList = {{{1, 2}, {3, 4}}};
    Fight.AddAttributes(7).Hp = 400;
    Ai().HpIsSegment = true;
    Ai().MaxHpSegment = 4;
    Ai().RandomStartDeg = true;
    Ai().StartDeg = 30;
    Ai().StartDegRange = 40;

    SeedDice();
    EnemyEntity& enemy = Spawn({.CustomAttributeId = 7, .IsCreateByLevelPart = true});
    EXPECT_EQ(enemy.Transform.Deg, Dice.Range(LFloat(30), LFloat(40)));
    EXPECT_EQ(enemy.BoundingBox.GetBoxByIndex(1)->HalfSize, LVector2(3, 4));
    EXPECT_EQ(Statistics().GetLevelEnemyCreateCount(), 1);
    Strike(enemy, 399);
    EXPECT_EQ(enemy.Attribute->CurHp, 300);

    Ai().StartDegRange = 20;
    EXPECT_THROW(Spawn(), OutOfRangeError);
}

TEST_F(EnemyStart, ScrollsInUntouchableAndActsATickAfterCrossingItsLine) {
    Row.EnemyType = EnemyType::Boss;
    Fight.Level.BossMusicId = 9;
    Row.BornPosition = 5;
    Ai().OverrideBornPosition = true;
    Ai().BornPosition = 1450;
    AddSubEnemy().SkewPos = {100, 0};
    const EnemyEntity& boss = Spawn({.StartPos = SpawnPos, .NeedWait = true, .SkewBorn = 8});
    const EnemyEntity& sub = *boss.SubEnemyList.front();

    Fight.Step(2);
    EXPECT_EQ(sub.Transform.Pos, LVector2(820, 1458));
    EXPECT_TRUE(boss.IsBeIgnored() && boss.BoundingBox.NoNeed);

    Fight.Step();
    EXPECT_EQ(boss.Transform.Pos.y, 1458);
    EXPECT_FALSE(boss.IsBeIgnored() || boss.BoundingBox.NoNeed || sub.IsBeIgnored());
    EXPECT_THAT(Fight.Calls.Of("PlayMusic"), ElementsAre("PlayMusic(9)"));
}

TEST_F(EnemyStart, ASubEnemyMayShareItsParentsHitPointsAndFollowIt) {
    Part().MoveParameter = {100, 0};
    Part(1, SubRow).MoveParameter = {0, 200};
    AddSubEnemy(SubEnemyType::SameAttribute);
    AddSubEnemy().Follow = false;
    const EnemyEntity& parent = Spawn();
    EnemyEntity& limb = *parent.SubEnemyList[0];

    // The parent's first step comes before the limb starts to follow.
    Fight.Step(2);
    EXPECT_EQ(limb.Transform.Pos, LVector2(723, 1512));
    EXPECT_EQ(parent.SubEnemyList[1]->Transform.Pos, LVector2(720, 1512));

    Strike(limb, 300);
    EXPECT_EQ(parent.Attribute->CurHp, 700);
    EXPECT_EQ(limb.GetAttribute(), parent.Attribute);
}

TEST_F(EnemyStart, ASubEnemyWithoutAnAiTypeIsReportedAndIgnoresItsParentsRequests) {
    AddSubEnemy().AiTypeId = 8;
    const EnemyEntity& parent = Spawn();
    EXPECT_THAT(Logs.Messages(LogLevel::Error), ElementsAre("敌人2 - Imp没有找到指定的Ai信息 AiTypeId:8"));

    Fight.Step(2);
    EnemyEntity& sub = *parent.SubEnemyList.front();
    EXPECT_TRUE(sub.IsDestroyed);
    EXPECT_NO_THROW(sub.SwitchStageByParent());
    EXPECT_NO_THROW(sub.EnterBerserk());
}

TEST_F(EnemyStart, ANestedSubEnemyIsReportedAndBerserkAtOnce) {
    AddSubEnemy();
    SubRow.AiTypeList.front().SubEnemyList = Ai().SubEnemyList;
    Stage(0, SubRow).BerserkRepeatActionId = 7;
    const EnemyEntity& sub = *Spawn().SubEnemyList.front();

    EXPECT_THAT(Logs.Messages(LogLevel::Error), ElementsAre("子敌人不可再拥有子敌人！ 2 Imp"));
    EXPECT_THAT(sub.SubEnemyList, IsEmpty());
    EXPECT_THAT(ActionsOver(1, sub), ElementsAre(7));
}

TEST_F(EnemyStart, HashesItsLeaderAndTellsAbsentNamesFromEmptyOnes) {
    AddSubEnemy();
    Row.PrefabName.reset();
    EnemyEntity& parent = Spawn();
    const EnemyEntity& sub = *parent.SubEnemyList.front();
    EXPECT_THAT(DumpOf(parent), HasSubstr("\nFollowParent:\n"));
    EXPECT_THAT(DumpOf(sub), HasSubstr("\nFollowParent:TavroClient.EnemyEntity\n"));

    const int32_t parentHash = HashOf(parent);
    const int32_t subHash = HashOf(sub);
    Row.PrefabName = "";
    parent.BindBone = "";
    const uint32_t emptyText = 371857150;
    EXPECT_EQ(static_cast<uint32_t>(HashOf(parent) - parentHash), emptyText * (7 + 67));  // The 4th and 19th primes.
    EXPECT_NE(HashOf(sub), subHash);
}

class EnemyStages : public EnemyTest {
protected:
    void EndFirstStageBy(StageSwitchType type, LFloat parameter = 0) {
        Stage().SwitchType = type;
        Stage().SwitchParameter = parameter;
    }

    /// Expects the first stage to last until `cause` has run, and to end in the tick after.
    void ExpectSwitchAfter(const EnemyEntity& enemy, const std::function<void()>& cause) {
        Fight.Step(4);
        EXPECT_EQ(enemy.CurStageIndex, 0);
        cause();
        Fight.Step();
        EXPECT_EQ(enemy.CurStageIndex, 1);
    }
};

TEST_F(EnemyStages, OpensWithItsStartActionAndRepeatsItsListTheGivenNumberOfTimes) {
    Stage().StartActionId = 9;
    Stage().ActionList = {1, 4};
    Row.ActionInfoList[3].ActionPartInfoList.emplace_back().Duration = 1;
    EndFirstStageBy(StageSwitchType::RepeatCount, 2);
    EXPECT_THAT(ActionsOver(13, Spawn()), ElementsAre(9, 9, 1, 1, 4, 4, 4, 1, 1, 4, 4, 4, 2));
}

TEST_F(EnemyStages, ATimedStageLetsItsActionFinish) {
    EndFirstStageBy(StageSwitchType::Time, LFloat::Raw(70));
    EXPECT_THAT(ActionsOver(5, Spawn()), ElementsAre(1, 1, 1, 1, 2));
}

TEST_F(EnemyStages, EndsByHitPointsUnlessThePartForbidsIt) {
    EndFirstStageBy(StageSwitchType::HpPer, LFloat::half);
    EnemyEntity& enemy = Spawn();
    Strike(enemy, 499);
    ExpectSwitchAfter(enemy, [&] { Strike(enemy, 1); });

    Part().NotSwitchStage = true;
    EnemyEntity& busy = Spawn();
    Strike(busy, 900);
    ExpectSwitchAfter(busy, [&] { Part().NotSwitchStage = false; });
}

TEST_F(EnemyStages, EndsWhenTheWatchedEnemyDies) {
    EndFirstStageBy(StageSwitchType::EnemyDie);
    Stage().SwitchSelector = SubEnemyId;
    const EnemyEntity& enemy = Spawn();
    Spawn().DoDie();
    ExpectSwitchAfter(enemy, [&] { Fight.SpawnEnemy(SpawnPos, SubEnemyId).DoDie(); });
}

TEST_F(EnemyStages, EndsOnlyByTheKindOfRequestThatItWaitsFor) {
    EndFirstStageBy(StageSwitchType::BySkill);
    Stage(1).SwitchType = StageSwitchType::ByParent;
    EnemyEntity& enemy = Spawn();
    enemy.SwitchStageByParent();
    ExpectSwitchAfter(enemy, [&] { enemy.SwitchStageBySkill(); });

    EXPECT_THAT(ActionsOver(3, enemy), ElementsAre(2, 2, 2));
    enemy.SwitchStageByParent();
    EXPECT_THAT(ActionsOver(2, enemy), ElementsAre(2, 3));
}

TEST_F(EnemyStages, ABrokenWeakPointEndsEveryStageThatWatchesIt) {
    EndFirstStageBy(StageSwitchType::WeakPointBreak);
    Stage(1).SwitchType = StageSwitchType::WeakPointBreak;
    EnemyEntity& enemy = Spawn();
    ExpectSwitchAfter(enemy, [&] { enemy.TakeWeakPointBreak(); });
    EXPECT_THAT(ActionsOver(2, enemy), ElementsAre(2, 3));
}

TEST_F(EnemyStages, EndsBySubEnemiesLeftOrByPosition) {
    EndFirstStageBy(StageSwitchType::SubEnemyLeft, 1);
    AddSubEnemy();
    AddSubEnemy();
    const EnemyEntity& parent = Spawn();
    ExpectSwitchAfter(parent, [&] { parent.SubEnemyList[1]->DoDie(); });

    EndFirstStageBy(StageSwitchType::PosReach, 1400);
    EnemyEntity& diver = Spawn();
    ExpectSwitchAfter(diver, [&] { diver.Transform.Pos.y = 1400; });
}

TEST_F(EnemyStages, RestartsOnlyStagesBelowTheHighestSoFar) {
    Ai().AiStageLoop = true;
    for (AiStageInfo& stage : Ai().AiStageList) {
        stage.StartActionId = 8;
        stage.RestartActionId = 9;
    }
    EnemyEntity& enemy = Spawn();
    Fight.Step();

    const std::pair<int32_t, int32_t> stageAndOpening[] = {{2, 8}, {1, 9}, {3, 9}, {2, 8}};
    for (const auto& [stage, opening] : stageAndOpening) {
        enemy.SwitchStage(stage);
        EXPECT_EQ(enemy.CurStageIndex, stage % 3);
        EXPECT_THAT(ActionsOver(1, enemy), ElementsAre(opening)) << stage;
    }
    EXPECT_ERROR(enemy.SwitchStage(-1), OutOfRangeError, "enemy 1 has no stage -1");
}

TEST_F(EnemyStages, PastTheLastStageItEscapes) {
    EnemyEntity& enemy = Spawn();
    enemy.SwitchStage(2);
    enemy.EndStage();
    EXPECT_TRUE(enemy.IsDestroyed);
    EXPECT_EQ(Statistics().GetEnemyKillCount(Row.EnemyId), 0);
}

TEST_F(EnemyStages, ASwitchSwapsTheSkillsAndTheSkin) {
    for (int32_t id = 1; id <= 9; ++id) Part(id).SkillId = Fight.AddSkill(100 + id).SkillId;
    Row.ActionChooseInfoList = {{3, "", ActionChooseLogic::Random, {{{}, 0, 0, 4}, {{}, 0, 0, 5}}}};
    Stage(1).ActionList = {10003};
    Stage(1).StartActionId = 6;
    Stage(1).DieActionId = 7;
    Stage(1).RestartActionId = 8;
    Stage(1).CommonSkillList = {109};
    Stage(1).SkinName = "cracked";
    EnemyEntity& enemy = Spawn();
    enemy.EntityView = &View;
    Fight.Step();
    enemy.EndStage();

    std::vector<int32_t> enabled;
    for (const Skill* skill : enemy.Skiller.GetAllSkill()) {
        if (skill->Enabled) enabled.push_back(skill->SkillId);
    }
    EXPECT_THAT(enabled, ElementsAre(104, 105, 106, 107, 109));
    EXPECT_THAT(Fight.Calls.Of("ChangeSkin"), ElementsAre("ChangeSkin(cracked)"));
}

TEST_F(EnemyStages, FullEnergyFiresItsSkillAndJumpsToTheGivenStage) {
    AddMarkerSkill(5, SkillTriggerType::EnemyEnergyMax);
    Stage().CommonSkillList = {5};
    Stage().Energy = 10;
    Stage().EnergyLogicInfoList = {{EnergyLogicType::SwitchStage, 2}};
    EnemyEntity& enemy = Spawn();
    enemy.AddEnergy(-50);
    enemy.AddEnergy(9);
    EXPECT_THAT(ActionsOver(2, enemy), ElementsAre(1, 1));

    enemy.AddEnergy(1);
    EXPECT_THAT(ActionsOver(2, enemy), ElementsAre(1, 3));
    EXPECT_EQ(MarkedCasts(), 1);
    EXPECT_EQ(enemy.CurEnergy, 0);
}

TEST_F(EnemyStages, APartCanBeEndedEarlyUnlessItIsEndless) {
    Stage().ActionList = {1, 2};
    Part(1).Duration = 9000;
    Part(2).Duration = -1;
    EnemyEntity& enemy = Spawn();
    for (const int32_t running : {1, 2, 2}) {
        EXPECT_THAT(ActionsOver(3, enemy), ::testing::Each(running));
        enemy.ForceEndActionPart();
    }
}

TEST_F(EnemyStages, AMissingActionRemovesTheEnemyWithoutADeath) {
    Row.ActionInfoList[4].ActionPartInfoList.clear();
    Row.ActionChooseInfoList = {{1, "", ActionChooseLogic::Random, {}}};
    const std::vector<int32_t> actionLists[] = {{}, {77}, {5}, {10001}, {10002}};
    for (const std::vector<int32_t>& actions : actionLists) {
        Logs.Lines.clear();
        Stage().ActionList = actions;
        const EnemyEntity& enemy = Spawn();
        Fight.Step();
        EXPECT_TRUE(enemy.IsDestroyed);
        EXPECT_THAT(Logs.Messages(LogLevel::Warning), ElementsAre("1-Imp-AI:0存在配置错误，未找到招式"));
    }
    EXPECT_EQ(Statistics().GetKilledCount(KilledCountType::Normal), 0);
}

TEST_F(EnemyStages, AStageWithoutActionsMayStillPassToTheNext) {
    Stage(1).ActionList = {};
    Stage(1).SwitchType = StageSwitchType::RepeatCount;
    Stage(1).SwitchParameter = 1;
    EnemyEntity& enemy = Spawn();
    enemy.EndStage();
    EXPECT_THAT(Logs.Messages(LogLevel::Error), ElementsAre("当前阶段没有配置招式列表！1 Imp"));
    EXPECT_THAT(ActionsOver(2, enemy), ElementsAre(0, 3));
}

class EnemyChoice : public EnemyTest {
protected:
    using enum ActionChooseConditionType;

    EnemyChoice() { Stage().ActionList = {10001}; }

    EnemyEntity& SpawnChooser(ActionChooseLogic logic, std::vector<ActionChooseCondition> candidates) {
        Row.ActionChooseInfoList = {{1, "", logic, std::move(candidates)}};
        return Spawn();
    }
};

TEST_F(EnemyChoice, TakesTheFirstCandidateWhoseConditionHolds) {
    struct Case {
        ActionChooseConditionType Type;
        LFloat Holds;
        LFloat Fails;
    };
    // The enemy is alone, at 0.4 of its hit points, and level with the player at x 720.
    const Case cases[] = {{SelfHpLow, LFloat::Raw(400), LFloat::Raw(399)},
                          {SelfHpHigh, LFloat::Raw(400), LFloat::Raw(401)},
                          {EnemyCount, 1, LFloat::Raw(1001)},
                          {SelfXLess, 720, 719},
                          {SelfXGreat, 719, 720},
                          {PlayerXLess, 720, 719},
                          {PlayerXGreat, 719, 720}};
    for (const auto& [type, holds, fails] : cases) {
        EnemyEntity& enemy =
            SpawnChooser(ActionChooseLogic::FirstCondition,
                         {{type, fails, 0, 4}, {HasBuff, 0, 5, 5}, {type, holds, 0, 6}, {None, 0, 0, 7}});
        enemy.Attribute->CurHp = 400;
        EXPECT_EQ(DrawsInTicks(1), 0);
        EXPECT_EQ(enemy.CurActionInfo->ActionId, 6) << EnumName(type);
        enemy.DoDestroy();
    }
}

TEST_F(EnemyChoice, DrawsAmongAllOrAmongThoseThatHold) {
    const std::vector<ActionChooseCondition> candidates = {{SelfXLess, 0, 0, 4}, {None, 0, 0, 5}, {None, 0, 0, 6}};
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        EnemyEntity& any = SpawnChooser(ActionChooseLogic::Random, candidates);
        SeedDice(seed);
        EXPECT_THAT(ActionsOver(1, any), ElementsAre(4 + Dice.Range(0, 3)));
        any.DoDestroy();

        EnemyEntity& fitting = SpawnChooser(ActionChooseLogic::RandomCondition, candidates);
        SeedDice(seed);
        EXPECT_THAT(ActionsOver(1, fitting), ElementsAre(5 + Dice.Range(0, 2)));
        fitting.DoDestroy();
    }
}

TEST_F(EnemyChoice, UnknownKindsAreNamed) {
    EXPECT_ERROR(SpawnChooser(ActionChooseLogic{7}, {}).DoUpdate(TickLength), OutOfRangeError, "choice logic 7");
    EXPECT_ERROR(SpawnChooser(ActionChooseLogic::FirstCondition, {{ActionChooseConditionType{42}, 0, 0, 1}})
                     .DoUpdate(TickLength),
                 OutOfRangeError, "choice condition 42");

    Stage().ActionList = {1};
    Stage().Energy = 1;
    Stage().EnergyLogicInfoList = {{EnergyLogicType{3}, 0}};
    EnemyEntity& enemy = Spawn();
    enemy.AddEnergy(1);
    EXPECT_ERROR(enemy.DoUpdate(TickLength), OutOfRangeError, "energy logic 3");
}

}  // namespace
}  // namespace tavro
