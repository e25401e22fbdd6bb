/*
 * Tests how the parts of a skill cool down, start, cast in sequence, answer events and release
 * bullets. The tests learn a part from a short description, set it off by a tick, an event or a
 * direct update, and read the casts it left; even a NoResult part leaves one. Reading takes the
 * casts away, so each check sees just what came since the last. Times are in milliseconds with 30
 * to a tick, and Raw takes thousandths, so Raw(2'500) is 2.5.
 */
#include "fight/combat/combat_fixture.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/systems/data_system.h"

namespace tavro {
namespace {

using enum SkillResultType;

class Skills : public CombatTest {
protected:
    /// Steps on, and gives the tick, counted from 1, of each cast.
    std::vector<int> CastTicks(int ticks) {
        // A tick is added once per cast, so two casts in one tick give the same number twice. A
        // cast left unread before the call would be booked on tick 1.
        std::vector<int> castTicks;
        for (int tick = 1; tick <= ticks; ++tick) {
            fight.Step();
            castTicks.insert(castTicks.end(), NewResults().size(), tick);
        }
        return castTicks;
    }

    void Control(BaseEntity* holder, ControlType type, int duration = 100'000) {
        Give(Define({.BuffType = BuffType::Control,
                     .ResultDuration = duration,
                     .ResultValue = 100,
                     .ResultSelector = ToInt(type)}),
             holder, holder);
    }

    bool Rush() { return hero->Skiller.TriggerSkill({.Type = Trigger::Rush}); }
};

TEST_F(Skills, ACooldownCarriesItsExcess) {
    // Ready after 120 ms with 20 over, after 90 more with 10 over, after 90 more with none.
    Learn(hero, {{.CdTime = 100, .ResultType = NoResult}});
    // The cast comes in the tick after the one that fills the cooldown: 120 ms are reached at tick
    // 4 and cast at tick 5.
    EXPECT_THAT(CastTicks(15), ElementsAre(5, 8, 11, 15));
}

TEST_F(Skills, ACooldownRunsAtTheRateThatItsPartChooses) {
    Of(hero).GeneralSkillCdRate = 55;  // 46.5 ms a tick, of which the half is lost.
    Of(hero).AutoSkillCdRate = -50;
    fight.Player().AssistSkiller->CdRate = 100;
    const std::tuple<CustomCdType, SkillType, int> cases[] = {
        {CustomCdType::SkillType, SkillType::General, 92}, {CustomCdType::SkillType, SkillType::Auto, 30},
        {CustomCdType::SkillType, SkillType::Assist, 120}, {CustomCdType::SkillType, SkillType::Ultra, 60},
        {CustomCdType::Ignore, SkillType::General, 60},    {CustomCdType::GeneralCdRate, SkillType::Auto, 92},
        {CustomCdType::AutoCdRate, SkillType::Enemy, 30},  {CustomCdType{9}, SkillType::General, 60}};
    for (const auto& [cdType, skillType, elapsed] : cases) {
        const SkillPart& part = Learn(hero, {{.CdTime = 1000, .CustomCdType = cdType}}, skillType);
        // The fraction is dropped on each tick, so two ticks give 2 x 46 = 92; dropped at the end,
        // it would be 93. A rate of -50 leaves 30 of the plain 60 ms, while Ultra, Ignore and the
        // unknown value 9 stay at 60.
        fight.Step(2);
        EXPECT_EQ(part.GetRemainCd(), Raw(1000 - elapsed)) << EnumName(cdType) << " " << EnumName(skillType);
    }

    enemy->PlayerId = 7;
    const SkillPart& withoutPlayer = Learn(enemy, {{.CdTime = 1000}}, SkillType::Assist);
    fight.Step();
    EXPECT_EQ(withoutPlayer.GetRemainCd(), Raw(970));
}

TEST_F(Skills, CutsTakeEffectAtTheNextTickAndSpareALockedPart) {
    SkillPart& part = Learn(hero, {{.TriggerType = Trigger::Rush, .CdTime = 5000, .ResultType = NoResult}});
    part.CutDownCdByPer(Raw(500));
    EXPECT_EQ(part.GetRemainCd(), Raw(2'500));
    // 2500 + 7500 make 10000 ms, enough for two cooldowns of 5000. The surplus is kept, but a tick
    // must turn it into readiness, one cast at a time, hence the step before each successful Rush.
    part.CutDownCd(7500);
    EXPECT_FALSE(Rush());
    fight.Step();
    EXPECT_TRUE(Rush());
    EXPECT_FALSE(Rush());
    fight.Step();
    EXPECT_TRUE(Rush());

    SkillPart& locked = Learn(hero, {{.CustomInitCd = true, .InitCdTime = -1}});
    locked.ClearCd();
    fight.Step(3);
    EXPECT_FALSE(locked.CheckCd());
    // Neither ClearCd nor time frees a part with an InitCdTime of -1, yet it reports 0 seconds
    // left. Ask CheckCd whether a part is ready, not the remaining time.
    EXPECT_EQ(locked.GetRemainCd(), LFloat(0));
}

TEST_F(Skills, ASequenceCastsAtItsGapEvenOnceDisabled) {
    const SkillPart& part = Learn(hero, {{.ResultType = NoResult, .CastCount = 3, .CastGapTime = 70}});
    EXPECT_THAT(CastTicks(1), ElementsAre(1));
    hero->Skiller.DisableSkill(part.SkillId);
    // Disabling stops new starts, not the two casts still owed. A gap of 70 ms takes three ticks
    // and its excess of 20 is lost, unlike a cooldown's; carried over, it would bring the last
    // cast at tick 5.
    EXPECT_THAT(CastTicks(12), ElementsAre(3, 6));
}

TEST_F(Skills, WithoutAGapTheFirstTickCastsTwice) {
    Learn(hero, {{.TriggerType = Trigger::Passive, .ResultType = NoResult, .CastCount = 4}});
    // The start and the first repeat share tick 1, then one cast comes per tick. After the fourth
    // the passive part does not start again.
    EXPECT_THAT(CastTicks(6), ElementsAre(1, 1, 2, 3));
}

TEST_F(Skills, OneRollDecidesTheExtraCasts) {
    Learn(hero, {{.TriggerType = Trigger::Rush, .ResultType = NoResult}}, SkillType::General);
    EXPECT_EQ(DrawsOf([&] { Rush(); }), 1);
    NewResults();

    // One roll is held against both values. It meets 17 and misses 16.838, which earns a single
    // extra cast. The next buff is for Ultra skills and must not count here.
    Hold(hero, {.BuffType = BuffType::MultiCast, .ResultValue = 17, .ResultValue2 = Raw(16'838)});
    Hold(hero, {.BuffType = BuffType::MultiCast, .ResultValue2 = 100, .ResultSelector = ToInt(SkillType::Ultra)});
    EXPECT_EQ(DrawsOf([&] { Rush(); }), 1);
    NewResults();
    EXPECT_THAT(CastTicks(4), ElementsAre(1));
}

TEST_F(Skills, AnEndlessSequenceDrawsNoRollAndEndsUnderControl) {
    const SkillPart& part =
        Learn(hero, {{.TriggerType = Trigger::Rush, .ResultType = NoResult, .CastCount = -1}}, SkillType::General);
    // A CastCount of -1 has no end for extra casts to be added to, so no roll is made.
    EXPECT_EQ(DrawsOf([&] { Rush(); }), 0);
    fight.Step(5);
    EXPECT_TRUE(part.IsCasting());
    Control(hero, ControlType::Stun);
    fight.Step();
    EXPECT_FALSE(part.IsCasting());
}

TEST_F(Skills, EachTypeIsBlockedByItsOwnControls) {
    using enum ControlType;
    const std::pair<SkillType, std::vector<ControlType>> cases[] = {
        {SkillType::General, {Stun, Confuse, Blind}},
        {SkillType::Ultra, {Stun, Confuse, Silence, CannotUltra}},
        {SkillType::Auto, {Stun, Confuse, Silence}},
        {SkillType::Enemy, {Stun, Confuse, Silence, Blind}},
        {SkillType::Assist, {}}};
    for (const auto& [type, expected] : cases) {
        const SkillPart& part = Learn(hero, {{.TriggerType = Trigger::Rush}}, type);
        std::vector<ControlType> blocking;
        // The vectors are compared in order, so the expected controls must be listed as they come
        // here. Fetter and CannotHeal block no type.
        for (const ControlType control : {Stun, Confuse, Fetter, Silence, Blind, CannotHeal, CannotUltra}) {
            Of(hero).OnControlAdded(control);
            if (!part.CheckCanCast()) blocking.push_back(control);
            Of(hero).OnControlRemoved(control);
        }
        EXPECT_EQ(blocking, expected) << EnumName(type);
    }
}

TEST_F(Skills, APassivePartWaitsOutAStunAndFiresOnce) {
    Control(hero, ControlType::Stun, 100);
    // The stun of 100 ms outlasts three ticks of 30, and the cast is put off, not lost. The
    // cooldown of 9000 ms does not hold a passive part back.
    Learn(hero, {{.TriggerType = Trigger::Passive, .CdTime = 9000, .ResultType = NoResult}}, SkillType::General);
    EXPECT_EQ(CastTicks(3).size(), 0u);
    EXPECT_EQ(CastTicks(9).size(), 1u);
}

TEST_F(Skills, AFailedCastUsesUpTheCooldownUnlessThePartGivesItBack) {
    // Anyone with no conditions cannot be met, so these parts fail at each start. CustomInitCd
    // makes them ready at first in spite of the CdTime of -1.
    SkillPartInfo failing{.TriggerType = Trigger::Rush,
                          .CdTime = -1,
                          .CustomInitCd = true,
                          .ConditionLogic = SkillConditionLogic::Anyone};
    const SkillPart& spent = Learn(hero, {failing});
    failing.ClearCdWhenAllCastFailed = true;
    const SkillPart& refunded = Learn(hero, {failing});
    // One event tries both parts. A failed start spends the cooldown, and just the part with
    // ClearCdWhenAllCastFailed gets it back.
    EXPECT_FALSE(Rush());
    EXPECT_FALSE(spent.CheckCd());
    EXPECT_TRUE(refunded.CheckCd());
}

TEST_F(Skills, EventsPassTheFiltersOfTheirKind) {
    struct Case {
        Trigger Type;
        std::array<int, 3> Filters;
        int Selector;
        bool Accepted;
        int Selector2 = 0;
    };
    using enum SkillTriggerType;
    constexpr int Flag = 7;
    // Stands for the id of the part's own skill, known only after Learn; the loop puts the real id
    // in.
    constexpr int OwnSkill = -100;
    // In the armor rows a filter of 1 means the hero itself, so self passes and self + 1 does not;
    // the hero's own id works as a filter too.
    const int self = hero->EntityId;
    // The Ball rows rest on this type: for a Defender a filter of 0 takes selector 2 but not 1,
    // and a filter of 4 takes 1 but not 2.
    hero->FightHeroData = std::make_shared<FightHeroData>(FightHeroData{.HeroType = HeroType::Defender});

    // What a filter of 0 does depends on the event: TakeControl accepts selector 3 with it,
    // SpecialBall refuses it, and GiveDamageThisSkill takes it as the part's own skill. In the
    // rows by skill type, 6 covers both 3 and 6 but not 1, and a selector of 203 is split into
    // type 3 and a 2 for the second filter.
    const Case cases[] = {
        {Ball, {3}, 0, true},
        {Ball, {4}, 0, false},
        {Ball, {0}, 2, true},
        {Ball, {0}, 1, false},
        {Ball, {4}, 1, true},
        {Ball, {4}, 2, false},
        {Ball, {3}, 3, true},
        {Ball, {3}, 2, false},
        {Part, {}, 1, true},
        {Part, {}, 2, false},
        {Die, {5, 5, 5}, 1, true},
        {Passive, {}, 0, false},
        {Auto, {}, 0, false},
        {Skill, {Flag}, 1, true},
        {Skill, {8}, 1, false},
        {BeforeSkill, {}, OwnSkill, false},
        {TakeControl, {0}, 3, true},
        {TakeControl, {2}, 3, false},
        {SpecialBall, {0}, 3, false},
        {SpecialBall, {3}, 3, true},
        {SkillMainPart, {0}, 2, true},
        {SkillMainPart, {0}, 3, false},
        {SkillMainPart, {3}, 3, true},
        {ArmorBreak, {1, Flag}, self, true},
        {ArmorBreak, {1}, self + 1, false},
        {AfterTakeArmor, {2}, self, false},
        {AfterGiveArmor, {self}, self, true},
        {GiveArmorOverTime, {5, 8}, 0, false},
        {GiveDamageBySkillType, {6, Flag}, 3, true},
        {GiveDamageBySkillType, {6}, 6, true},
        {TakeDamageBySkillType, {6}, 1, false},
        {AfterGiveDamageBySkillType, {6, 2}, 203, true},
        {AfterGiveDamageBySkillType, {6, 1}, 203, false},
        {GiveDamageThisSkill, {0}, OwnSkill, true},
        {GiveDamageThisSkill, {1}, OwnSkill, false},
        {GiveDamageThisSkill, {1}, 1, true},
        {GiveDamageThisSkill, {2}, 1, false},
        {AfterGiveDamageThisSkill, {0, 2}, OwnSkill, true, 2},
        {AfterGiveDamageThisSkill, {0, 2}, OwnSkill, false, 1},
        {AfterTakeDamageByDamageType, {2, 8}, 2, false},
        {GiveDamageByDamageSeries, {0}, 1, false},
        {AfterGiveDamageByDamageSeries, {1, Flag, 2}, 1, true, 2},
        {AfterTakeDamageByDamageSeries, {1, 0, 2}, 1, false, 3},
    };
    for (const Case& c : cases) {
        SkillPart& part = Learn(hero, {{.TriggerType = c.Type,
                                        .TriggerSelector = c.Filters[0],
                                        .TriggerSelector2 = c.Filters[1],
                                        .TriggerSelector3 = c.Filters[2],
                                        .ResultType = NoResult}});
        const SkillEvent event{.Type = c.Type,
                               .Selector = c.Selector == OwnSkill ? part.SkillId : c.Selector,
                               .Selector2 = c.Selector2,
                               .Flags = {&Flag, 1}};
        EXPECT_EQ(part.TriggerSkill(event), c.Accepted) << EnumName(c.Type) << ", case " << &c - cases;
    }
}

TEST_F(Skills, PolledPartsWatchTheirOwner) {
    const int energy = Hold(hero, {.BuffType = BuffType::Energy, .ResultValue = 10});
    Learn(hero,
          {{.TriggerType = Trigger::SelfHpLow, .TriggerParam = Raw(300), .ResultType = NoResult},
           {.TriggerType = Trigger::EnergyTarget, .TriggerParam = 5, .TriggerSelector = energy, .ResultType = NoResult},
           {.TriggerType = Trigger::EnemyInRange, .ResultType = NoResult},
           {.TriggerType = Trigger::LevelVictory, .ResultType = NoResult}});
    fight.Step();
    EXPECT_THAT(Casts(), ElementsAre("EnemyInRange"));

    // 300 of 1000 hp is exactly the 0.3 asked for, and 5 exactly the energy: reaching the limit is
    // enough.
    Of(hero).CurHp = 300;
    Of(hero).AddEnergy(energy, 5);
    enemy->BeIgnoreFromSkill = 1;
    fight.Step();
    EXPECT_THAT(Casts(), ElementsAre("SelfHpLow", "EnergyTarget"));
}

TEST_F(Skills, AnEnemyCastsAsItCrossesALine) {
    SkillPartInfo crossing{
        .TriggerType = Trigger::PosChange, .TriggerParam = 4, .TriggerSelector = 1, .ResultType = NoResult};
    SkillPart& rising = Learn(enemy, {crossing});
    crossing.TriggerSelector2 = 1;
    SkillPart& falling = Learn(enemy, {crossing});
    enemy->LastPos.y = 5;
    // Going from 5 to 4 is a fall that ends exactly on the line, which counts as crossing it.
    enemy->Transform.Pos.y = 4;
    rising.DoUpdate(Raw(30));
    EXPECT_THAT(Casts(), IsEmpty());
    falling.DoUpdate(Raw(30));
    EXPECT_THAT(Casts(), ElementsAre("PosChange"));
}

TEST_F(Skills, AnUnknownTriggerIsAnError) {
    Learn(hero, {{.TriggerType = Trigger{-1}}});
    // An event with an unknown type is merely refused; the tick, which must find out whether the
    // part starts by itself, raises the error.
    EXPECT_FALSE(hero->Skiller.TriggerSkill({.Type = Trigger{-1}}));
    EXPECT_ERROR(fight.Step(), OutOfRangeError, "trigger type -1");
}

TEST_F(Skills, StartsAreAnnouncedAndCounted) {
    Listen(hero, {Trigger::Skill, Trigger::BeforeSkill, Trigger::SkillMainPart});
    const SkillPart& ultra =
        Learn(hero, {{.TriggerType = Trigger::Ball, .TriggerSelector = 2, .ResultType = NoResult}}, SkillType::Ultra);
    EXPECT_EQ(hero->MainHeroUltraType, 2);
    hero->TriggerUltraSkill(2);
    EXPECT_THAT(Casts(), ElementsAre("BeforeSkill", "Ball", "Skill", "SkillMainPart"));
    EXPECT_EQ(
        fight.World().DataSystem->GetSkillTriggerCount().Find(hero->StatisticId)->Find(ultra.SkillId)->TriggerCount, 1);

    Learn(hero, {{.CdTime = -1, .CustomInitCd = true, .ResultType = NoResult}}, SkillType::General);
    Learn(hero, {{.CdTime = -1, .CustomInitCd = true, .ResultType = NoResult}}, SkillType::Auto);
    fight.Step();
    EXPECT_THAT(Casts(), ElementsAre("Auto", "BeforeSkill", "Auto", "Skill", "SkillMainPart"));
}

TEST_F(Skills, APartThatTriggersItselfForEverIsAnError) {
    SkillPart& part = Learn(hero, {{.TriggerType = Trigger::Part, .ResultType = NoResult, .TriggerPartList = {1}}});
    EXPECT_ERROR(part.TriggerSkill({.Type = Trigger::Part, .Selector = 1}), Error, "skill casts");
    // Part 1 lists itself, so each cast sets off the next inside one call. The chain is cut after
    // 256 casts, whose results remain.
    EXPECT_EQ(NewResults().size(), 256u);
}

TEST_F(Skills, HashesAndDumpsItsParts) {
    SkillPart& part = Learn(hero, {{.CdTime = 100}});
    // Progress counts upwards, so a cut of 40 stores 40, not the 60 that are left.
    part.CutDownCd(40);
    part.AddBulletBoxRef(9);

    int idx = 0;
    // Skill id 100, part id 1, progress 40 and emitter 9 give 1 + 500 + 7 + 920 + 279 = 1707, and
    // the skill's hash is then 303 + 1707 * 37 = 63462. Changing a factor breaks these sums.
    const int partHash = 1 + 100 * 5 + 1 * 7 + 40 * 23 + 9 * 31;
    EXPECT_EQ(part.BelongSkill->GetHash(idx), 1 + 1 * 2 + 100 * 3 + partHash * 37);

    std::string text;
    part.DumpStr(text, "");
    EXPECT_THAT(text,
                testing::StartsWith("SkillId:100\nSkillPartId:1\nm_CastGapTime:0\nm_CastTotalCount:0\nm_CastedCount:0\n"
                                    "m_CdFinish:False\nm_CdTime:40\nm_IsCasting:False\nm_BulletBoxList Count:1"));
}

class Bullets : public CombatTest {
protected:
    static constexpr int BulletId = 5;

    /// Starts a new part of the hero, and gives the emitters that it released.
    std::vector<BulletBoxEntity*> Release(SkillPartInfo part, EventTargets targets = {}) {
        // All returns every emitter in the fight, so those of earlier calls must go first.
        hero->Skiller.ClearBulletBox();
        fight.AddBullet(BulletId, {{.ActiveDelay = 9000}});
        part.TriggerType = Trigger::Rush;
        part.ResultType = NoResult;
        part.BulletId = BulletId;
        lastPart = &Learn(hero, {part});
        lastPart->TriggerSkill({.Type = Trigger::Rush, .Targets = targets});
        return fight.All<BulletBoxEntity>();
    }

    SkillPart* lastPart = nullptr;
};

TEST_F(Bullets, ComeFromTheTriggerTheTargetsOrTheOwner) {
    const auto at = [](LVector2 position) {
        return testing::ResultOf([](const BulletBoxEntity* box) { return box->Transform.Pos; }, position);
    };
    hero->Transform.Pos = {100, 200};
    hero->ReleaseBulletSkew = {0, 10};
    // An empty list differs from no list: the first releases nothing, the second falls back to the
    // owner.
    const std::vector<int> nobody;
    const std::vector<int> enemyAndNobody{enemy->EntityId, 9999};

    EXPECT_THAT(Release({.ReleaseFromTrigger = true}, enemyAndNobody), ElementsAre(at(enemy->Transform.Pos)));
    EXPECT_THAT(Release({.ReleaseFromTrigger = true}, nobody), IsEmpty());
    // The skew is added to the owner's position, 200 + 10, but not to that of a target or player.
    EXPECT_THAT(Release({.ReleaseFromTrigger = true}), ElementsAre(at({100, 210})));
    EXPECT_THAT(Release({.PickerType = SkillPickerType::AllEnemy, .ReleaseFromTarget = true}),
                ElementsAre(at(enemy->Transform.Pos)));
    EXPECT_THAT(Release({.PickerType = SkillPickerType::Bullet, .ReleaseFromTarget = true}),
                ElementsAre(at({100, 210})));
    EXPECT_THAT(Release({.ReleaseFromPlayer = true}), ElementsAre(at(fight.Player().Transform.Pos)));
}

TEST_F(Bullets, ThatCarryTheResultAreLockedOnTheTargets) {
    EnemyEntity* second = &SpawnEnemy();
    SkillPartInfo part{
        .PickerType = SkillPickerType::AllEnemy, .CreateResultWhenBulletHit = true, .ReleasePerTarget = true};
    const auto boxes = Release(part);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_THAT(*boxes[1]->LockTargetList, ElementsAre(second));
    // The bullets are to create the result on a hit, so the start itself leaves none.
    EXPECT_THAT(Casts(), IsEmpty());

    part.CreateResultWhenBulletHit = false;
    EXPECT_EQ(Release(part).at(0)->LockTargetList, nullptr);
    EXPECT_THAT(Casts(), ElementsAre("Rush"));
}

TEST_F(Bullets, OfTheLastStartGoWithTheNext) {
    const BulletBoxEntity* first = Release({}).at(0);
    // An emitter may be gone before the next start; a reference to a missing one, like 9999, must
    // be passed over.
    lastPart->AddBulletBoxRef(9999);
    lastPart->TriggerSkill({.Type = Trigger::Rush});
    // A new start destroys the emitters of the last one, so just one is left.
    EXPECT_TRUE(first->IsDestroyed);
    EXPECT_EQ(fight.All<BulletBoxEntity>().size(), 1u);
}

}  // namespace
}  // namespace tavro
