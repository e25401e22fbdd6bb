#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fight/combat/buffs/all_buffs.h"
#include "fight/combat/skill.h"
#include "fight/combat/skill_result_entity.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/bullet_box_entity.h"
#include "fight/framework/records/enums/attr_type.h"
#include "support/log_capture.h"
#include "support/test_fight.h"

// These tests write skill parts by naming only the fields that matter.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tavro {

using testing::ElementsAre;
using testing::IsEmpty;
using Trigger = SkillTriggerType;

/// Thousandths, for short.
constexpr LFloat Raw(int64_t raw) { return LFloat::Raw(raw); }

/// A running fight of a hero and an enemy, each with 100 attack, no defence and 1000 hit points.
///
/// From seed 1 the rolls are 16.838, 90.78 and 60.919. From seed 0 the first roll is 0.
class CombatTest : public testing::Test {
protected:
    /// A test that needs another set-up overrides this with nothing and calls Start itself.
    void SetUp() override { Start(); }

    void Start() {
        fight.AddBullet(fight.Tuning.MagnetBulletId);
        fight.Start();
        hero = &fight.Hero();
        enemy = &SpawnEnemy();
    }

    /// An enemy that can be hit.
    EnemyEntity& SpawnEnemy(int enemyId = TestFight::EnemyId) {
        EnemyEntity& spawned = fight.SpawnEnemy({720, 1500}, enemyId);
        fight.Step();
        return spawned;
    }

    static CAttribute& Of(BaseEntity* entity) { return *entity->GetAttribute(); }
    SkillSystem& Formulas() const { return *fight.World().SkillSystem; }

    /// Adds a skill of this one part.
    SkillContext Define(const SkillPartInfo& part, SkillType type = SkillType::Passive) {
        const SkillInfo& skill = fight.AddSkill(m_NextSkillId++, {part}, type);
        return {.Info = &skill, .PartInfo = &skill.SkillPartInfoList[0]};
    }

    /// Gives the owner a new skill, and returns its first part.
    SkillPart& Learn(BaseEntity* owner, const std::vector<SkillPartInfo>& parts, SkillType type = SkillType::Passive) {
        const int id = fight.AddSkill(m_NextSkillId++, parts, type).SkillId;
        owner->GetSkiller()->AddSkill(id, 1);
        return owner->GetSkiller()->GetSkill(id)->GetPartList()[0];
    }

    void Apply(const SkillContext& context, BaseEntity* caster, BaseEntity* target, LFloat customVal = {}) {
        Formulas().CreateSkillResult({&target, 1}, context, *caster, customVal);
    }

    /// Lays the part's buff on the holder; null when it is refused.
    template <class Buff = BaseBuff>
    std::shared_ptr<Buff> Give(const SkillContext& context, BaseEntity* giver, BaseEntity* holder) {
        return std::static_pointer_cast<Buff>(Of(holder).SetBuff(Of(giver), Of(holder), context, {}).Buff);
    }

    /// Gives the holder a buff of its own that never runs out, and returns the id of its skill.
    int Hold(BaseEntity* holder, SkillPartInfo part) {
        part.ResultDurationType = DurationType::Infinite;
        const SkillContext context = Define(part);
        Give(context, holder, holder);
        return context.Info->SkillId;
    }

    /// Makes the owner answer each of these events with a cast that does nothing, for Casts to report.
    void Listen(BaseEntity* owner, std::initializer_list<Trigger> triggers, int selector = 0) {
        for (const Trigger trigger : triggers) {
            Learn(owner,
                  {{.TriggerType = trigger, .TriggerSelector = selector, .ResultType = SkillResultType::NoResult}});
        }
    }

    /// The results that do nothing, made in this tick and since the last call, in order.
    std::vector<SkillResultEntity*> NewResults() {
        std::vector<SkillResultEntity*> results;
        for (SkillResultEntity* result : fight.All<SkillResultEntity>()) {
            if (result->EntityId <= m_LastSeenId) continue;
            m_LastSeenId = result->EntityId;
            if (result->Context.PartInfo->ResultType == SkillResultType::NoResult) results.push_back(result);
        }
        return results;
    }

    /// Those results by their trigger and any custom value, as "Die" or "AfterTakeHeal 30".
    std::vector<std::string> Casts() {
        std::vector<std::string> casts;
        for (const SkillResultEntity* result : NewResults()) {
            const std::string trigger = EnumName(result->Context.PartInfo->TriggerType);
            casts.push_back(result->CustomVal == 0 ? trigger : Format("{0} {1}", trigger, result->CustomVal.ToInt()));
        }
        return casts;
    }

    /// Seeds the generator, runs the action and gives the number of steps that the generator took.
    int DrawsOf(const std::function<void()>& action, uint64_t seed = 1) {
        fight.Random().InitSeed(seed);
        action();
        RandomService reference;
        reference.InitSeed(seed);
        const uint32_t next = fight.Random().Next();
        int draws = 0;
        while (reference.Next() != next) ++draws;
        return draws;
    }

    TestFight fight;
    HeroEntity* hero = nullptr;
    EnemyEntity* enemy = nullptr;

private:
    int m_NextSkillId = 100;
    int m_LastSeenId = 0;
};

}  // namespace tavro
