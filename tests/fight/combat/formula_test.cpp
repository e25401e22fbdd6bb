/*
 * Checks the arithmetic of the skill formulas for damage, heals, armor, shields, controls and
 * attribute changes against exact thousandths. A test sets attributes and lays buffs on the hero
 * or the enemy, then calls a formula directly instead of casting a skill. The rolls come from a
 * fixed seed, so a chance can be set exactly at or just beside a roll, and DrawsOf pins how many
 * numbers a formula takes. Buffs and attributes stay on the fighters between the calls of one
 * test, so later expectations build on earlier set-up.
 */
#include <limits>

#include "core/checked.h"
#include "fight/combat/combat_fixture.h"

namespace tavro {
namespace {

class Formula : public CombatTest {
protected:
    /// One hit of the hero on the enemy, from seed 1.
    DamageRoll Hit(const SkillPartInfo& part = {.ResultValue2 = 1}, SkillType type = SkillType::Passive) {
        // Seeding on every hit gives two hits of one test the same rolls, so they differ only by
        // what was changed between them. DrawsOf also starts from seed 1 by default, which keeps
        // its count right; with another seed there, this line would break the comparison.
        fight.Random().InitSeed(1);
        return Formulas().CalDamage(Of(hero), Of(enemy), Define(part, type), false);
    }

    // The base damage is 100, so an expected value reads as the percentage that the ratios leave.
    LFloat Ranged(BaseEntity* source, BaseEntity* target, DamageSeries series = DamageSeries::None,
                  SkillType type = SkillType::Passive, bool isDot = false) {
        return Formulas().CalDamageRange(100, Of(source), Of(target), Define({.DamageSeries = series}, type), isDot);
    }
};

// With 2000 attack the damage shows the defence that is left of 1000. An edge of 500 leaves 900
// and gives 1100; an edge of 20000 leaves 400 and gives 1600. A negative edge does not add
// defence: at -300 the full 1000 still counts.
TEST_F(Formula, BreakingDefenceCutsItPiecewise) {
    Of(hero).Atk = 2000;
    Of(enemy).Def = 1000;
    const std::pair<int, int> damageByEdge[] = {{-300, 1000}, {500, 1100},   {1500, 1250}, {3000, 1350},
                                                {5000, 1425}, {12000, 1550}, {20000, 1600}};
    for (const auto& [edge, damage] : damageByEdge) {
        // Both sides get the same 50, so the expected damage holds only if the two attributes are
        // subtracted before the pieces are applied.
        Of(hero).BreakDef = edge + 50;
        Of(enemy).AntiBreakDef = 50;
        EXPECT_EQ(Hit().Damage, LFloat(damage)) << edge;
    }
}

TEST_F(Formula, SomeAttackAlwaysGetsThrough) {
    Of(enemy).Def = 5000;
    EXPECT_EQ(Hit().Damage, LFloat(1));
    // A gap of 0.1 keeps 10 of the 100 attack whatever the defence, and the multiplier of 3 then
    // makes 30.
    fight.Tuning.MinAtkDefGap = Raw(100);
    EXPECT_EQ(Hit({.ResultValue2 = 3}).Damage, LFloat(30));
}

TEST_F(Formula, IgnoredDefenceDependsOnTheSkillTypeAndStopsAtZero) {
    Of(enemy).Def = 80;
    // A passive hit ignores a quarter of the 80 defence: 100 - 60 = 40.
    Hold(hero, {.BuffType = BuffType::IgnoreDef, .ResultValue = Raw(250)});
    Hold(hero, {.BuffType = BuffType::IgnoreDef, .ResultValue = 1, .ResultSelector = ToInt(SkillType::Ultra)});
    EXPECT_EQ(Hit().Damage, LFloat(40));
    // With no stop at zero, shares of 0.25 and 1 together would turn the defence into -20 and the
    // hit into 120.
    EXPECT_EQ(Hit({.ResultValue2 = 1}, SkillType::Ultra).Damage, LFloat(100));
}

TEST_F(Formula, DamageAddsStacksFlatValueAndBonus) {
    const int counting = Hold(enemy, {.BuffType = BuffType::Counting});
    Of(enemy).SetBuffCounting(counting, 2, 0);
    SkillContext context = Define({.UseExtraValue = true,
                                   .ResultValue = 7,
                                   .ResultValue2 = Raw(500),
                                   .ResultValue3 = Raw(10),
                                   .LvAddResultValue2 = Raw(250),
                                   .ResultSelector = 1,
                                   .ResultSelector2 = counting,
                                   .ResultSelector4 = 8});
    // Level 2 adds one step of 0.25 to the 0.5, which makes the 0.75 below.
    context.Level = 2;
    // Because of UseExtraValue this 4 stands in for the flat 7; with both the damage would be 246.
    context.ExtraValue = 4;
    // 0.75 x 100 x (2 + 1) + 4 + 0.01 x 1000
    EXPECT_EQ(Formulas().CalDamage(Of(hero), Of(enemy), context, false).Damage, LFloat(239));
}

TEST_F(Formula, DrawsParryThenCritThenSpread) {
    fight.Tuning.DamageOffsetRate = Raw(20);  // The third draw gives 1.019.
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(Hit().Damage, Raw(101'900)); }), 3);

    // The parry chance equals the first roll and succeeds, while the crit chance is a thousandth
    // below the second roll, 90.78, and fails. A roll therefore succeeds at or below its chance.
    // The parry then halves 101.9 to 50.95.
    Of(enemy).ParryProbability = Raw(16'838);
    Of(enemy).ParryDamageRate = 100;
    Of(hero).CritProbability = Raw(90'779);
    EXPECT_EQ(Hit().Type, DamageType::Parry);
    EXPECT_EQ(Hit().Damage, Raw(50'950));

    // The missing thousandth comes from the magic chance, which counts because the next hit is of
    // the magic series. Parry and crit now both act: 50.95 x (1 + 3) = 203.8. The roll reports
    // only one type, and the crit wins.
    Of(hero).MagicCrit = Raw(1);
    Of(hero).MagicCritDamageRate = 450;  // Capped at 300.
    const DamageRoll both = Hit({.DamageSeries = DamageSeries::Magic, .ResultValue2 = 1});
    EXPECT_EQ(both.Type, DamageType::Crit);
    EXPECT_EQ(both.Damage, Raw(203'800));
}

TEST_F(Formula, TheAttackersFirstSureBuffDecidesButBothRollsAreDrawn) {
    Of(enemy).ParryProbability = 100;
    Of(hero).CritDamageRate = 20;  // Raised to 50.
    Hold(hero, {.BuffType = BuffType::SureCrit, .ResultSelector = 1, .ResultSelector2 = 1});
    Hold(hero, {.BuffType = BuffType::SureCrit});
    Hold(hero, {.BuffType = BuffType::SureCrit, .ResultSelector2 = 1});
    // 150 is a crit at the raised rate of 50 percent with no parry, although the enemy's parry
    // chance is 100. Two draws show that a decided outcome still uses up its rolls, so such a buff
    // does not shift the random numbers that follow.
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(Hit().Damage, LFloat(150)); }), 2);
}

TEST_F(Formula, ARollOfZeroParriesAtNoChance) {
    const SkillContext context = Define({.ResultValue2 = 1});
    // Seeded by hand, as Hit would start from seed 1. The roll of 0 is not above the chance of 0,
    // so the hit is parried: 100 / 1.5 = 66.666.
    fight.Random().InitSeed(0);
    EXPECT_EQ(Formulas().CalDamage(Of(hero), Of(enemy), context, false).Damage, Raw(66'666));
}

TEST_F(Formula, RatiosAreClampedAndChosenByTheHit) {
    CAttribute& source = Of(hero);
    source.PhysicalMakeIncrease = 50;
    source.PhysicalSpMakeIncrease = 2000;
    source.AssistSkillMakeDamageIncrease = 10;
    Of(enemy).DotTakeDamageDecrease = 99;
    // A hit with no series uses neither physical increase, so the base comes back unchanged.
    EXPECT_EQ(Ranged(hero, enemy), LFloat(100));
    // The 50 percent gives a factor of 1.5, and the 2000 percent is held at a factor of 10 where
    // it would otherwise reach 21.
    EXPECT_EQ(Ranged(hero, enemy, DamageSeries::Physical), LFloat(1500));
    EXPECT_EQ(Ranged(hero, enemy, DamageSeries::Physical, SkillType::Assist, /*isDot=*/true), Raw(27'500));

    // Each factor truncates on its own: 100 x 1.333 x 1.333 = 177.688, x 1.333 = 236.858.
    source.MakeDamageIncrease = source.SpMakeDamageIncrease = source.SkillSpMakeIncrease = Raw(33'399);
    // Without truncation at each step the result would be about 237.387.
    EXPECT_EQ(Ranged(hero, enemy), Raw(236'858));
}

TEST_F(Formula, KindsOfOpponentShareOneFactor) {
    fight.AddEnemy(2, EnemyType::Boss);
    EnemyEntity* boss = &SpawnEnemy(2);
    CAttribute& own = Of(hero);
    own.BossMakeDamageIncrease = 30;
    own.EnemyMakeDamageIncrease = 10;
    own.BossTakeDamageDecrease = 5;
    own.EnemyTakeDamageDecrease = 15;
    own.PvpTakeDamageDecrease = 20;
    own.PvpModeTakeDecrease = 90;
    // Against a boss only the 30 counts; the increase against ordinary enemies is not added to it.
    EXPECT_EQ(Ranged(hero, boss), LFloat(130));
    EXPECT_EQ(Ranged(hero, enemy), LFloat(110));
    // The decreases are summed before they are applied: 100 - 5 - 20 = 75, where separate factors
    // would give 76. The Pvp decrease of 20 counts here although the level is not in Pvp mode.
    EXPECT_EQ(Ranged(boss, hero), LFloat(75));
    EXPECT_EQ(Ranged(enemy, hero), LFloat(65));

    fight.Level.LevelSpecialMode = LevelSpecialMode::Pvp;
    // The mode's own decrease is a separate factor that acts only in this mode: 65 x 0.1 = 6.5.
    EXPECT_EQ(Ranged(enemy, hero), Raw(6'500));
}

TEST_F(Formula, PercentageDamageTakesAShareOfItsBase) {
    Of(hero).Init(/*maxHp=*/500, /*curHp=*/200, /*atk=*/60, /*def=*/0);
    Of(hero).MakeDamageIncrease = 100;
    Of(enemy).CurHp = 700;
    // Indexed by ResultSelector. 0 to 2 are the enemy's maximum, current and lost hit points, 3 is
    // the custom value of 40, 5 and 6 are the attacks of hero and enemy, and 7 to 9 are the hero's
    // maximum, current and lost hit points. 4 and 10 yield no base, which leaves only the flat 2.
    const int bases[] = {1000, 700, 300, 40, 0, 60, 100, 500, 200, 300, 0};
    for (int selector = 0; selector < Count(bases); ++selector) {
        const SkillContext context = Define({.ResultValue = 2, .ResultValue2 = Raw(100), .ResultSelector = selector});
        const LFloat direct(bases[selector] / 10 + 2);
        EXPECT_EQ(Formulas().CalDamageDirect(Of(hero), Of(enemy), context, 40), direct) << selector;
        // Only this formula takes the hero's 100 percent increase: selector 1 gives 70 + 2 = 72
        // directly and 144 here.
        EXPECT_EQ(Formulas().CalDamagePer(Of(hero), Of(enemy), context, 40), direct * 2) << selector;
    }

    // The cap is 3 x the hero's 60 attack. It comes after the increase, or the result would be
    // 360.
    const SkillContext capped = Define({.ResultValue2 = 1, .ResultValue3 = 3, .ResultSelector2 = AttrType::Atk});
    EXPECT_EQ(Formulas().CalDamagePer(Of(hero), Of(enemy), capped, 0), LFloat(180));
    const SkillContext ofLostShield = Define({.ResultValue2 = Raw(500), .ResultSelector = 7});
    // The shield has lost 80 - 50 = 30; half of that, doubled by the increase, is 30 again.
    EXPECT_EQ(Formulas().CalDamagePerToShield(Of(hero), Of(enemy), 80, 50, ofLostShield), LFloat(30));
}

TEST_F(Formula, ABuffUntilTheNextDamageCountsOnce) {
    Give(
        Define({.ResultDurationType = DurationType::CalDamageOver, .ResultValue = 50, .ResultSelector = AttrType::Atk}),
        hero, hero);
    // The calculation itself uses up the buff, so the second, identical hit is back at 100 attack.
    EXPECT_EQ(Hit().Damage, LFloat(150));
    EXPECT_EQ(Hit().Damage, LFloat(100));
}

TEST_F(Formula, HealsAddBothIncreasesAndMayCrit) {
    Of(hero).MakeHealIncrease = 20;
    Of(enemy).TakeHealIncrease = 30;
    Of(enemy).CurHp = 600;
    const SkillContext context = Define({.ResultValue = 10, .ResultValue2 = Raw(500), .ResultSelector = 2});
    // (10 + 0.5 x 100 attack) x 1.5 = 90. The increases of 20 and 30 are summed; as separate
    // factors they would give 93.6. Without a HealCrit buff no roll is drawn.
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(SkillSystem::CalHeal(Of(hero), Of(enemy), context), LFloat(90)); }), 0);
    // Here the base is the 400 lost hit points: (10 + 200) x 1.5 = 315.
    EXPECT_EQ(SkillSystem::CalHealPer(Of(hero), Of(enemy), context, 0), LFloat(315));

    // The chance equals the first roll, which is enough for a crit, and the buff's value of 2
    // doubles the 90.
    Of(hero).CritProbability = Raw(16'838);
    Hold(hero, {.BuffType = BuffType::HealCrit, .ResultValue = 2});
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(SkillSystem::CalHeal(Of(hero), Of(enemy), context), LFloat(180)); }), 1);
}

TEST_F(Formula, MultiplesCountWhatTheirTypeNames) {
    Of(enemy).CurHp = Raw(456'700);
    Hold(enemy, {.BuffType = BuffType::Dot, .ResultSelector = ToInt(DotType::Bleed)});
    // Multiples are whole numbers with the fraction dropped: 45.67 percent of hit points left
    // gives 45, 54.33 percent lost gives 54, and 456.7 hit points give 456.
    const std::pair<int, int> multipleByType[] = {
        {0, 1},   {1, 100}, {3, 1},     {4, 1},     {5, 0},    {6, 1},    {99, 0},     {100, 1},      {101, 0},
        {301, 1}, {302, 0}, {2003, 45}, {2004, 54}, {2005, 1}, {3002, 0}, {3003, 456}, {4001, 10000}, {5001, 1}};
    for (const auto& [type, multiple] : multipleByType) {
        EXPECT_EQ(Formulas().GetMultiple(type, AttrType::Atk, Of(hero), Of(enemy)), multiple) << type;
    }
}

TEST_F(Formula, AnAttributeChangeIsScaledThenCapped) {
    Of(hero).Def = 7;
    SkillPartInfo part{.ResultValue = 5,
                       .ResultValue2 = Raw(100),
                       .ResultValue3 = 2,
                       .ResultSelector3 = AttrType::Atk,
                       .ResultSelector4 = 1,
                       .ResultSelector6 = AttrType::Def};
    // Captures the part by reference and defines a new skill on each call, so the edits below
    // reach the next calculation.
    const auto change = [&] { return Formulas().CalChangeAttr(Of(hero), Of(enemy), Define(part)).Value; };
    // Only whole multiples count: 7 / 2 gives 3, not 3.5.
    EXPECT_EQ(change(), LFloat(45));  // (5 + 10) x (7 / 2)
    part.ResultValue4 = Raw(2'500);
    // The multiple is limited to 2.5 and then cut to 2: 15 x 2.
    EXPECT_EQ(change(), LFloat(30));
    part.ResultValue5 = 4;
    part.ResultSelector5 = AttrType::Def;
    // The change itself is now capped at 4 x 7 defence.
    EXPECT_EQ(change(), LFloat(28));
    part.ResultSelector5 = -1;
    // With no attribute to scale it, the cap is the plain 4.
    EXPECT_EQ(change(), LFloat(4));
}

TEST_F(Formula, RangeBuffsActOnlyOnTheirSideDirectionAndFlag) {
    SkillPartInfo doubling{.BuffType = BuffType::ChangeAttrRange,
                           .ResultValue = 100,
                           .ResultValue2 = 2,
                           .ResultValue3 = 2,
                           .ResultValue4 = Raw(500),
                           .ResultValue5 = Raw(500),
                           .ResultSelector = 1,
                           .ResultSelector2 = 9};
    Hold(hero, doubling);
    Hold(enemy, doubling);
    const auto adjusted = [&](LFloat value, std::vector<int> flags) {
        return SkillSystem::CheckAttrRange(Of(hero), Of(enemy), value, flags);
    };

    // Both fighters hold the buff, yet 10 becomes 20 and not 40, so only one side's buff acts. The
    // equal bounds, 2 to 2, make the factor independent of the roll.
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(adjusted(10, {9}).Value, LFloat(20)); }), 1);
    EXPECT_EQ(adjusted(10, {9}).DurationRate, Raw(500));
    EXPECT_EQ(DrawsOf([&] { EXPECT_EQ(adjusted(-10, {9}).Value, LFloat(-10)); }), 0);
    EXPECT_EQ(adjusted(10, {8}).Value, LFloat(10));

    // A range from 2 down to 1 is reversed, and using it raises an error instead of swapping the
    // bounds.
    doubling.ResultValue3 = 1;
    Hold(hero, doubling);
    EXPECT_ERROR(adjusted(10, {9}), OutOfRangeError, "cannot be greater");
}

TEST_F(Formula, ArmorRollsForTheGiverFirst) {
    // Only the first roll, 16.838, is below 20.
    Hold(hero, {.BuffType = BuffType::ArmorRange, .ResultValue = 20, .ResultValue2 = 2, .ResultValue3 = 2});
    Hold(enemy, {.BuffType = BuffType::ArmorRange,
                 .ResultValue = 20,
                 .ResultValue2 = 5,
                 .ResultValue3 = 5,
                 .ResultValue4 = Raw(30),
                 .ResultSelector = AttrType::Atk,
                 .ResultSelector3 = 1});
    Of(hero).ShieldArmorIncrease = 10;
    const SkillContext context = Define(
        {.ResultValue = Raw(10'099), .ResultValue2 = Raw(400), .ResultValue3 = 2, .ResultSelector = AttrType::Atk});

    ArmorAmount armor;
    // The hero's roll of 16.838 succeeds and doubles; the enemy's 90.78 fails, so its factor of 5
    // stays out. Rolled in the other order, the 5 would act instead. The enemy's 0.03 x 100 is
    // added despite its failed roll.
    EXPECT_EQ(DrawsOf([&] { armor = SkillSystem::CalArmor(Of(hero), Of(enemy), context, 0); }), 2);
    EXPECT_EQ(armor.Value, Raw(108'198));  // 50.099 twice, 3 from the attribute and 0.5 x 10.
    EXPECT_EQ(armor.Limit, LFloat(200));
}

TEST_F(Formula, ArmorFromAnUnknownSourceIsLogged) {
    LogCapture log;
    const SkillContext context =
        Define({.ResultValue = 9, .ResultValue2 = 1, .ResultSelector = 5, .ResultSelector2 = 3});
    // The attribute share is dropped and the flat 9 remains, so a bad row still gives some armor.
    EXPECT_EQ(SkillSystem::CalArmor(Of(hero), Of(hero), context, 0).Value, LFloat(9));
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("计算护甲吸收，属性来源配置错误"));
}

TEST_F(Formula, AShieldTakesItsMakersBuffs) {
    Hold(hero, {.BuffType = BuffType::ShieldRange,
                .ResultValue = 100,
                .ResultValue2 = Raw(1'500),
                .ResultValue3 = Raw(1'500)});
    Give(Define({.BuffType = BuffType::ShieldIgnoreDamage,
                 .ResultDurationType = DurationType::CalShieldOver,
                 .ResultValue = 2}),
         hero, hero);
    const SkillContext context = Define({.ResultValue = 10,
                                         .ResultValue2 = Raw(200),
                                         .ResultValue3 = Raw(10),
                                         .ResultSelector = AttrType::Atk,
                                         .ResultSelector2 = AttrType::MaxHp});
    const ShieldStrength shield = SkillSystem::CalShieldHp(Of(hero), context);
    // (10 + 0.2 x 100 + 0.01 x 1000) x 1.5 = 60.
    EXPECT_EQ(shield.Hp, LFloat(60));
    EXPECT_EQ(shield.IgnoreDamageCount, 2);
    // The first calculation used up the buff, so a second shield ignores no damage.
    EXPECT_EQ(SkillSystem::CalShieldHp(Of(hero), context).IgnoreDamageCount, 0);
}

TEST_F(Formula, ControlsScaleWithBothSides) {
    Of(hero).MakeControlTimeIncrease = Of(hero).MakeControlIncreaseProbability = 50;
    Of(enemy).TakeControlTimeDecrease = Of(enemy).TakeControlDecreaseProbability = 20;
    const SkillContext timed = Define({.ResultDuration = 2000, .ResultValue = 40});
    // Increase and decrease are summed: 2000 x 1.3 = 2600, where separate factors would give 2400.
    // The probability follows the same rule: 40 x 1.3 = 52.
    EXPECT_EQ(SkillSystem::CalControlTime(Of(hero), Of(enemy), timed), 2600);
    EXPECT_EQ(SkillSystem::CalControlProbability(Of(hero), Of(enemy), timed), LFloat(52));
    // A control that ends on damage has no time limit of its own, so the largest int stands for
    // its time.
    EXPECT_EQ(
        SkillSystem::CalControlTime(Of(hero), Of(enemy), Define({.ResultDurationType = DurationType::TakeDamage})),
        std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace tavro
