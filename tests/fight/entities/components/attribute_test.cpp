/*
 * Exercises the attribute component: reading and changing values by code, setting up enemies and
 * heroes, keeping hit points in proportion, counting controls and timing the hit flash. Most tests
 * use a separate component bound to the enemy, so they can set it up again and again without
 * disturbing the enemy's own. The hero tests at the end build a whole fight, because hero data has
 * to be in place before the fight starts.
 */
#include "fight/entities/duel.h"
#include "fight/framework/records/enums/attr_type.h"
#include "fight/systems/enemy_system.h"

namespace tavro {
namespace {

class Attributes : public Duel {
protected:
    Attributes() {
        // The component asks its entity for some answers, such as whether the fighter is dead, so
        // it needs one before use.
        loose.BindRef(enemy);
        // Ones keep the scaling neutral, so a test states just the factors it is about.
        difficulty.AtkLv = difficulty.DefLv = difficulty.HpLv = 1;
        difficulty.AtkRatio = difficulty.DefRatio = difficulty.HpRatio = 1;
    }

    CAttribute loose;
    EnemyAttributeData data;
    LevelDifficultyData difficulty;
};

TEST_F(Attributes, EveryCodeHasAValueOfItsOwn) {
    std::vector<int> codes{AttrType::Atk, AttrType::Def, 91, 92, 93, 94};
    for (int code = AttrType::CritProbability; code <= AttrType::ChaosCritDamageRate; ++code) codes.push_back(code);
    // All codes are written before any is read. If two codes shared a field, the earlier one would
    // read back the later one's number.
    for (const int code : codes) loose.TakeChangeAttr(code, code);
    for (const int code : codes) EXPECT_EQ(loose.GetAttr(code), LFloat(code));
    EXPECT_EQ(loose.DragonTakeDamageDecrease, LFloat(46));

    // The change goes in under one code and is read under another.
    loose.TakeChangeAttr(102, 7);
    EXPECT_EQ(loose.GetAttr(1002), LFloat(7));
}

TEST_F(Attributes, CodesThatGoOnlyOneWayAreLogged) {
    const LogCapture log;
    EXPECT_EQ(hero.Attribute.GetAttr(101), LFloat(0));
    hero.Attribute.TakeChangeAttr(2003, 5);

    EXPECT_EQ(hero.Attribute.CurHp, LFloat(1000));
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ::testing::ElementsAre("获取属性失败 属性类型不正确: 101", "设置属性失败 属性类型不正确: 2003"));
}

TEST_F(Attributes, ChangingTheMaximumKeepsTheFractionAndLife) {
    // The fraction is cut to thousandths before it is applied: 333.9 of 1000 becomes 0.333 and
    // gives 333. For 0.5 it becomes 0, and a living fighter then gets 1 instead of dying. One at 0
    // stays at 0.
    const struct {
        LFloat Hp, Change, HpAfter;
    } cases[] = {
        {500, -500, 250}, {1, -999, LFloat::Raw(1)},      {LFloat::half, -999, 1},
        {0, 500, 0},      {LFloat::Raw(333'900), 0, 333},
    };
    for (const auto& c : cases) {
        loose.Init(1000, c.Hp, 0, 0);
        loose.TakeChangeAttr(AttrType::MaxHp, c.Change);
        EXPECT_EQ(loose.CurHp, c.HpAfter);
    }

    loose.HpIsCount = true;
    loose.TakeChangeAttr(AttrType::MaxHp, 500);
    EXPECT_EQ(loose.MaxHp, LFloat(1000));
}

TEST_F(Attributes, AnEnemyIsScaledByLevelDifficultyAndTheFightsRatios) {
    data.Atk = data.Def = data.Hp = 10;
    data.CritDamageRate = data.SkillTakeDamageDecrease = 4;
    difficulty.AtkLv = difficulty.CritDamageRateLv = 2;
    difficulty.HpLv = difficulty.SkillTakeDamageDecreaseLv = 3;
    difficulty.HpRatio = 5;
    difficulty.BossAtkRatio = 7;
    fight.World().EnemySystem->AddAttrRatio(AttrType::MaxHp, 1);

    loose.InitByEnemyAttribute(data, difficulty, /*isBoss=*/false, /*hpIsCount=*/false);
    EXPECT_EQ(loose.Atk, LFloat(20));
    // 10 * 3 for the level * 5 for the difficulty * (1 + 1) for the fight's added ratio.
    EXPECT_EQ(loose.CurHp, LFloat(300));
    // A base of 50 is added to 4 * 2.
    EXPECT_EQ(loose.CritDamageRate, LFloat(58));
    EXPECT_EQ(loose.DotTakeDamageDecrease, LFloat(12));

    loose.InitByEnemyAttribute(data, difficulty, /*isBoss=*/true, /*hpIsCount=*/true);
    EXPECT_EQ(loose.Atk, LFloat(140));
    // Counted hit points skip level and difficulty and take just the fight's ratio: 10 * 2.
    EXPECT_EQ(loose.MaxHp, LFloat(20));
}

TEST_F(Attributes, VeryLargeHitPointsLoseTheirDecimals) {
    data.Hp = LFloat::Raw(123'456'789'123);
    difficulty.HpRatio = LFloat::Raw(1234);
    loose.InitByEnemyAttribute(data, difficulty, false, false);
    // The exact product is about 152345677.78, and its decimals are dropped.
    EXPECT_EQ(loose.MaxHp, LFloat(152'345'677));
}

TEST_F(Attributes, TheSetUpOverridesOnlyABossesHitPoints) {
    data.Hp = 10;
    fight.SetUpData.BossMaxHp = 5000;
    loose.InitByEnemyAttribute(data, difficulty, /*isBoss=*/true, false);
    EXPECT_EQ(loose.CurHp, LFloat(5000));

    fight.SetUpData.BossCurHp = 1200;
    loose.InitByEnemyAttribute(data, difficulty, /*isBoss=*/true, false);
    // 3800 of 5000 are lost, which is 0.76. Without BossCurHp the boss started full.
    EXPECT_EQ(loose.GetLostHpPercent(), LFloat::Raw(760));

    loose.InitByEnemyAttribute(data, difficulty, /*isBoss=*/false, false);
    EXPECT_EQ(loose.CurHp, LFloat(10));
}

TEST_F(Attributes, ControlsAreCountedAndDoNotHoldTheDead) {
    loose.OnControlAdded(ControlType::Stun);
    loose.OnControlAdded(ControlType::Stun);
    loose.OnControlRemoved(ControlType::Stun);
    EXPECT_TRUE(loose.CheckInControl(ControlType::Stun));
    EXPECT_FALSE(loose.CheckInControl(ControlType::Blind));

    loose.OnControlRemoved(ControlType::Stun);
    EXPECT_FALSE(loose.CheckInControl(ControlType::Stun));
    // One removal too many must not take the count below zero, or the next control would not hold.
    loose.OnControlRemoved(ControlType::Stun);
    loose.OnControlAdded(ControlType::Stun);
    EXPECT_TRUE(loose.CheckInControl(ControlType::Stun));

    enemy.IsDead = true;
    // The control is still counted here. The check fails because the owner is dead.
    EXPECT_FALSE(loose.CheckInControl(ControlType::Stun));
}

TEST_F(Attributes, AnUnknownControlIsLoggedAndChangesNothing) {
    const LogCapture log;
    for (const int unknown : {-1, 8, 33}) {
        loose.OnControlAdded(static_cast<ControlType>(unknown));
        EXPECT_FALSE(loose.CheckInControl(static_cast<ControlType>(unknown)));
        loose.OnControlRemoved(static_cast<ControlType>(unknown));
    }
    // Adding and removing log one error for each of the three values, and checking logs none.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 6U);
}

TEST_F(Attributes, TheFlashRunsPastZeroAndWaitsForItsCooldown) {
    loose.CurHp = 1;
    std::vector<int> flash;
    for (int tick = 0; tick < 8; ++tick) {
        loose.StartFlash(/*noShake=*/true);  // 100 ms, with a cooldown of 200.
        loose.DoUpdate(LFloat::Raw(33));
        flash.push_back(loose.FlashRemainTime);
    }
    // Every tick asks for a flash. The fourth overshoots to -32, which the next one clears to 0.
    // After six ticks 200 - 198 = 2 ms of cooldown remain, so the seventh request is refused and
    // the eighth starts anew.
    EXPECT_THAT(flash, ::testing::ElementsAre(67, 34, 1, -32, 0, 0, 0, 67));
}

TEST(HeroAttributes, AreScaledInATwoTeamFightButReadWithoutTheScale) {
    TestFight fight;
    fight.AddOpponent();
    fight.Tuning.PvpHpScaleRatio = 3;
    fight.HeroData().CurHp = 500;
    fight.HeroData().AttrDic.Set(AttrType::CritDamageRate, 25);
    fight.Start();

    const CAttribute& attribute = fight.Hero().Attribute;
    EXPECT_EQ(attribute.MaxHp, LFloat(3000));
    EXPECT_EQ(attribute.CurHp, LFloat(1500));
    // Reading by code divides the scale out again, while the fields hold the scaled numbers.
    EXPECT_EQ(attribute.GetAttr(AttrType::MaxHp), LFloat(1000));
    EXPECT_EQ(attribute.CritDamageRate, LFloat(75));
}

TEST(HeroAttributes, AMissingBaseValueIsNamed) {
    TestFight fight;
    fight.HeroData().AttrDic.Remove(AttrType::Def);
    // The fight refuses to start instead of taking a missing value for zero.
    EXPECT_ERROR(fight.Start(), DataError, "hero 1 lacks attribute 2");
}

}  // namespace
}  // namespace tavro
