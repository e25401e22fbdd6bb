/*
 * Tests the assist caster of a player: how its gauge fills, what a cast costs, when a cast is
 * refused and which skills it learns. Rules go into the player's data before `Start`, which
 * creates the caster from them. A button press is queued as input and takes effect in the next
 * tick; its outcome shows in the gauge, in the marker prop's count and in the calls recorded by
 * the view.
 */
#include "fight/entities/assist_skiller_entity.h"

#include "actor_test.h"
#include "fight/combat/skill.h"

namespace tavro {
namespace {

class AssistCaster : public ActorTest {
protected:
    static constexpr int32_t SkillId = 50;

    // `MainPart` is bound to the stored part, so a test can alter the skill before or after the
    // start. The skill sits in slot 1; slot 2 stays empty.
    AssistCaster() : MainPart(AddMarkerSkill(SkillId, SkillTriggerType::AssistSkill)) {
        MainPart.TriggerSelector = 1;
        Fight.PlayerData().AssistSkill->AssistSkill1 = SkillId;
    }

    void AddRule(AdditionRuleType type, int32_t value) { Fight.PlayerData().RuleList->push_back({type, value}); }

    AssistSkillerEntity& Start() {
        Fight.Start();
        return *Fight.Player().AssistSkiller;
    }

    // The input only waits in the queue until a tick handles it, hence the step.
    void PressButton() {
        Fight.Logic.InputService->AddInput(OperateType::AssistSkill, false);
        Fight.Step();
    }

    SkillPartInfo& MainPart;
};

TEST_F(AssistCaster, ChargesOverTimeAndSignalsOnceWhenFull) {
    Tuning.AssistSkillTimePoint = 10;
    AddRule(AdditionRuleType::AssistSkillStartPoint, 999);
    const AssistSkillerEntity& caster = Start();

    // A rate of 10 a second gives 0.3 per tick of 30 ms. Charging begins in the tick in which the
    // wait runs out, so the first value is still 999. The fifth tick stops at the cap of 1000
    // instead of 1000.2, and the sixth adds no second sound.
    Level().SetWait(TickLength * 2);
    EXPECT_THAT(OverTicks(6, [&] { return caster.Point._val; }),
                ElementsAre(999'000, 999'300, 999'600, 999'900, 1'000'000, 1'000'000));
    EXPECT_THAT(Fight.Calls.Of("PlaySound"), ElementsAre("PlaySound(AssistEnough)"));
}

TEST_F(AssistCaster, TheChargeRateScalesGainsButNeverDrains) {
    AddRule(AdditionRuleType::AssistSkillPointRate, 50);
    AssistSkillerEntity& caster = Start();
    caster.AddPoint(100);
    EXPECT_EQ(caster.Point, 150);

    // So negative a rate would turn the gain into a loss; the gauge stays at 150 instead.
    caster.AddPointRate = -2;
    caster.AddPoint(100);
    EXPECT_EQ(caster.Point, 150);
}

TEST_F(AssistCaster, ACastCostsAGaugePerSelectorLessTheRefund) {
    // The rule raises the cap from 1000 to 2500, which cuts the start value of 9000. Two gauges
    // cost 2000, less 20 percent is 1600, and 2500 - 1600 leaves 900. That is too little for the
    // second press.
    MainPart.TriggerSelector = 2;
    AddRule(AdditionRuleType::AssistSkillMaxPoint, 1500);
    AddRule(AdditionRuleType::AssistSkillStartPoint, 9000);
    AddRule(AdditionRuleType::AssistSkillReturnRate, 20);
    const AssistSkillerEntity& caster = Start();
    EXPECT_EQ(caster.Point, 2500);

    PressButton();
    PressButton();
    EXPECT_EQ(caster.Point, 900);
    EXPECT_EQ(MarkedCasts(), 1);
    EXPECT_THAT(Fight.Calls.Of("ReleaseAssistSkill"), ElementsAre("ReleaseAssistSkill(50, A)"));
}

TEST_F(AssistCaster, ARefusedCastCostsNothingAndIsNotRemembered) {
    AddRule(AdditionRuleType::AssistSkillStartPoint, 1000);
    AssistSkillerEntity& caster = Start();

    // The gauge is full, so cost refuses nothing here. The presses meet the level's wait, the ban
    // on operating and the disabled skill in turn. The last steps run with the obstacles gone and
    // would reveal a press that had been kept.
    Level().SetWait(TickLength * 2);
    PressButton();
    Heroes().AllowOpByProp(false);
    PressButton();
    Heroes().AllowOpByProp(true);
    caster.Skiller.DisableSkill(SkillId);
    PressButton();
    caster.Skiller.EnableSkill(SkillId);
    Fight.Step(3);

    EXPECT_EQ(MarkedCasts(), 0);
    EXPECT_EQ(caster.Point, 1000);
}

TEST_F(AssistCaster, ASkillWithoutAnAssistPartIsNeitherCastNorPaidFor) {
    MainPart.TriggerType = SkillTriggerType::Die;
    AddRule(AdditionRuleType::AssistSkillStartPoint, 1000);
    const AssistSkillerEntity& caster = Start();
    PressButton();
    EXPECT_EQ(caster.Point, 1000);
    EXPECT_THAT(Fight.Calls.Of("ReleaseAssistSkill"), IsEmpty());
}

TEST_F(AssistCaster, CastsAttacksWhenThereIsATargetAndHealsAtFourFifths) {
    Fight.AddHero();
    const AssistSkillerEntity& caster = Start();
    EXPECT_FALSE(caster.CheckAutoCast(1));
    Fight.SpawnEnemy();
    Fight.Step();
    EXPECT_TRUE(caster.CheckAutoCast(1));
    EXPECT_FALSE(caster.CheckAutoCast(2)) << "the slot is empty";

    Fight.GetRow<SkillInfo>(SkillId).AssistSkillType = AssistSkillType::Heal;
    // The heroes' hit points are pooled: with the other hero at 1000, 602 makes 1602 of 2000, just
    // above four fifths, and 600 makes exactly 1600, which is enough.
    Fight.Hero().Attribute.CurHp = 602;
    EXPECT_FALSE(caster.CheckAutoCast(1));
    Fight.Hero().Attribute.CurHp = 600;
    EXPECT_TRUE(caster.CheckAutoCast(1));
}

TEST_F(AssistCaster, LearnsTheSkillsOfItsModeBeforeTheAssistSkills) {
    for (int32_t id = 1; id <= 4; ++id) Fight.AddSkill(id);
    Tuning.SuperStarSkillId = 1;
    Tuning.RushSkillId = 2;
    Tuning.PvpSpecialSkill = {3};
    Tuning.WingmanSkillList = {4};
    Fight.AddOpponent();
    Fight.Level.EnableWingman = true;
    // Looks the caster up afresh on each call, because `CreateAssistSkiller` below gives the
    // player a new one.
    const auto skillIds = [&] {
        std::vector<int32_t> ids;
        for (const Skill* skill : Fight.Player().AssistSkiller->Skiller.GetAllSkill()) ids.push_back(skill->SkillId);
        return ids;
    };

    EXPECT_EQ(Start().Attribute.Atk, TestFight::Atk);
    EXPECT_THAT(skillIds(), ElementsAre(1, 2, 3, 4, SkillId));

    Fight.SetUpData.MissionId = 1;
    Fight.Level.DisableAssistSkill = true;
    Fight.Player().CreateAssistSkiller(Fight.PlayerData().AssistSkill);
    EXPECT_THAT(skillIds(), ElementsAre(3, 4));
}

TEST_F(AssistCaster, TakesAndGivesUpAnExtraSkill) {
    const SkillPartInfo& extraPart = AddMarkerSkill(60, SkillTriggerType::ExtraSkill);
    AssistSkillerEntity& caster = Start();
    caster.SetExtraSkill(60);
    ASSERT_NE(caster.ExtraSkillMainPart, nullptr);
    // Compares addresses: the caster's main part refers to the stored part itself, not to a copy.
    EXPECT_EQ(caster.ExtraSkillMainPart->PartInfo, &extraPart);

    caster.RemoveExtraSkill(60);
    EXPECT_EQ(caster.ExtraSkillMainPart, nullptr);
    EXPECT_EQ(caster.Skiller.GetSkill(60), nullptr);
}

TEST_F(AssistCaster, WithoutAMainHeroItReportsAndLivesOn) {
    Fight.AddPlayer().HeroList.clear();
    Fight.Start();
    Fight.Step();
    EXPECT_THAT(Logs.Messages(LogLevel::Error), ElementsAre("未找到主角，无法为支援技施法者设置属性！"));

    // Even after `DoDestroy` the store still finds the caster by its id.
    AssistSkillerEntity& caster = *Fight.Player(1).AssistSkiller;
    caster.DoDestroy();
    EXPECT_EQ(Fight.Store().GetEntity(caster.EntityId), &caster);
}

TEST_F(AssistCaster, DoesNotSurviveAResetOfTheStore) {
    Start();
    Fight.Store().Reset();
    EXPECT_THAT(Fight.All<AssistSkillerEntity>(), IsEmpty());
}

}  // namespace
}  // namespace tavro
