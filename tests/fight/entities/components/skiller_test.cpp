/*
 * Drives the hero's skills and an enemy's emitters by hand in a running duel. Skills are made as
 * rows, given to the hero, set off by one shared event and then read back through the skiller or a
 * listener's counts. Times are fixed-point numbers compared in raw thousandths, and a tick takes
 * 30 of them.
 */
#include "fight/combat/skill.h"
#include "fight/entities/duel.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

class Skiller : public Duel {
protected:
    static constexpr SkillTriggerType Cue = SkillTriggerType::Rush;

    /// Teaches a skill with a cooldown of a second, and starts that cooldown.
    SkillPart& Cooling(SkillType type) {
        // The cooldown is cleared before the trigger, so the trigger must succeed and leaves the
        // full 1000 running.
        SkillPartInfo part = Reaction(Cue);
        part.CdTime = 1000;
        const int id = Teach(part, type);
        skiller.ClearCd(type);
        EXPECT_TRUE(skiller.TriggerSingleSkill(id, {.Type = Cue}));
        return *skiller.GetSkillPart(id, 1);
    }

    CSkiller& skiller = hero.Skiller;
};

TEST_F(Skiller, AddingASkillAgainOnlyEnablesIt) {
    const int id = AddSkill(Reaction(Cue)).Info->SkillId;
    // Id 0 adds nothing, while level -3 creates the skill at level 1. The later add with level 3
    // finds it there, so it lifts the disabling and leaves the level alone.
    skiller.AddSkill(0, 1);
    skiller.AddSkill(id, -3);
    skiller.DisableAllSkill();
    EXPECT_FALSE(skiller.TriggerSkill({.Type = Cue}));

    skiller.AddSkill(id, 3);
    ASSERT_EQ(skiller.GetAllSkill().size(), 1U);
    EXPECT_EQ(skiller.GetSkill(id)->SkillLv, 1);
    EXPECT_TRUE(skiller.TriggerSkill({.Type = Cue}));

    skiller.RemoveSkill(id);
    EXPECT_FALSE(skiller.TriggerSingleSkill(id, {.Type = Cue}));
    EXPECT_ERROR(skiller.AddSkill(777, 1), DataError, "777");
}

TEST_F(Skiller, AnEventReachesEachSkillThatWasThereOnce) {
    const Listener taught = Listen(Cue);
    skiller.RemoveSkill(taught.SkillId);
    // The teacher gives back the removed skill in the middle of the event. That skill must not
    // hear the event that brought it, and the listener behind the teacher must hear it exactly
    // once.
    SkillPartInfo teacher = Reaction(Cue, SkillResultType::AddSkill);
    teacher.ResultSelector = taught.SkillId;
    Teach(teacher);
    const Listener last = Listen(Cue);

    EXPECT_TRUE(skiller.TriggerSkill({.Type = Cue}));
    ASSERT_NE(skiller.GetSkill(taught.SkillId), nullptr);
    EXPECT_EQ(last.Count(), 1);
    EXPECT_EQ(taught.Count(), 0);
}

TEST_F(Skiller, CooldownsAreCutByTypeOrIdAndStandStillWhileTheLevelWaits) {
    const SkillPart& ultra = Cooling(SkillType::Ultra);
    const SkillPart& other = Cooling(SkillType::Other);
    skiller.CutDownCd(SkillType::Ultra, 100);
    skiller.CutDownCd(other.SkillId, 10);
    // Undefined reaches both types, and the half is taken from the full cooldown, not from what
    // remains: 1000 - 100 - 500 = 400 and 1000 - 10 - 500 = 490.
    skiller.CutDownCdByPer(SkillType::Undefined, LFloat::half);
    EXPECT_EQ(ultra.GetRemainCd(), LFloat::Raw(400));
    EXPECT_EQ(other.GetRemainCd(), LFloat::Raw(490));

    fight.Step();
    fight.World().LevelSystem->SetWait(10);
    fight.Step();
    EXPECT_EQ(ultra.GetRemainCd(), LFloat::Raw(370));
}

TEST_F(Skiller, TakesItsEmittersAlongExceptThoseThatOutliveIt) {
    BulletBoxInfo box = StillBullet();
    // The delay keeps both emitters waiting, so that only their owner's end can destroy them.
    box.ActiveDelay = 1000;
    Emit(box, enemy, {});
    box.NotDestroy = true;
    Emit(box, enemy, {});
    const auto emitters = fight.All<BulletBoxEntity>();

    enemy.DoDestroy();
    EXPECT_TRUE(emitters[0]->IsDestroyed);
    EXPECT_FALSE(emitters[1]->IsDestroyed);
}

}  // namespace
}  // namespace tavro
