#pragma once

#include "core/checked.h"
#include "fight/combat/buffs/all_buffs.h"
#include "fight/entities/bullet_box_entity.h"
#include "fight/entities/bullet_entity.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/data_system.h"
#include "support/log_capture.h"
#include "support/test_fight.h"

namespace tavro {

/// A running fight of one hero, near (720, 500), and one enemy at (720, 1500), for driving them by hand.
class Duel : public ::testing::Test {
protected:
    /// How often the hero's skills heard one kind of event, and the sum of the values that came with it.
    struct Listener {
        int Count() const {
            const auto* skills = Hero.World->DataSystem->GetSkillTriggerCount().Find(Hero.StatisticId);
            return skills ? skills->ValueOr(SkillId, {}).TriggerCount : 0;
        }
        LFloat ValueSum() const { return Record.Value; }

        const HeroEntity& Hero;
        const RecordBuff& Record;
        int SkillId;
    };

    Duel() : hero(StartFight()), enemy(SpawnAwake({720, 1500})) {}

    EnemyEntity& SpawnAwake(LVector2 pos, EnemyType type = EnemyType::Normal) {
        EnemyEntity& spawned = fight.SpawnEnemy(pos, fight.AddEnemy(++m_LastRowId, type).EnemyId);
        fight.Step();
        return spawned;
    }

    /// A new skill of that one part.
    SkillContext AddSkill(const SkillPartInfo& part, SkillType type = SkillType::Passive) {
        const SkillInfo& skill = fight.AddSkill(++m_LastRowId, {part}, type);
        return {.Info = &skill, .PartInfo = &skill.SkillPartInfoList.front()};
    }

    /// Gives the hero a new skill of that one part, and returns its id.
    int Teach(const SkillPartInfo& part, SkillType type = SkillType::Passive) {
        const int id = AddSkill(part, type).Info->SkillId;
        hero.Skiller.AddSkill(id, 1);
        return id;
    }

    static SkillPartInfo BuffPart(BuffType type, LFloat value = 0, int selector = 0) {
        SkillPartInfo part;
        part.ResultType = SkillResultType::AddBuff;
        part.BuffType = type;
        part.ResultDurationType = DurationType::Infinite;
        part.ResultValue = value;
        part.ResultSelector = selector;
        return part;
    }

    static SkillPartInfo Reaction(SkillTriggerType trigger, SkillResultType result = SkillResultType::NoResult) {
        SkillPartInfo part;
        part.TriggerType = trigger;
        part.ResultType = result;
        return part;
    }

    /// Lays the buff of a new skill on the hero, as its own gift.
    std::shared_ptr<BaseBuff> BuffHero(const SkillPartInfo& part) {
        return hero.Attribute.SetBuff(hero.Attribute, hero.Attribute, AddSkill(part), 0).Buff;
    }

    Listener Listen(SkillTriggerType trigger, int selector = 0) {
        const auto record = BuffHero(BuffPart(BuffType::Record, 1'000'000));
        SkillPartInfo part = Reaction(trigger, SkillResultType::RecordValue);
        part.TriggerSelector = selector;
        part.ResultSelector = record->BelongSkillInfo->SkillId;
        return {hero, *record->As<RecordBuff>(), Teach(part)};
    }

    /// A bullet 20 units wide that stands still for ever.
    static BulletBoxInfo StillBullet() {
        BulletBoxInfo box;
        box.BoundingHalfSize = {10, 10};
        box.PathInfoList.emplace_back().FlyDuration = -1;
        return box;
    }

    int AddBullet(const BulletBoxInfo& box) { return fight.AddBullet(++m_LastRowId, {box}).BulletId; }

    /// Starts an emitter of a new row.
    void Emit(const BulletBoxInfo& box, BaseEntity& owner, const BulletRelease& release) {
        fight.World().BulletSystem->CreateBulletBox(AddBullet(box), owner, release);
    }

    /// The same, giving the last bullet released.
    BulletEntity& Fire(const BulletBoxInfo& box, BaseEntity& owner, const BulletRelease& release) {
        Emit(box, owner, release);
        const auto bullets = Bullets();
        return *At(bullets, Count(bullets) - 1, "bullet");
    }

    static BulletRelease From(LVector2 pos) { return {.CreatePos = pos}; }
    static BulletRelease From(LVector2 pos, const SkillContext& skill) {
        return {
            .SkillId = skill.Info->SkillId, .SkillPartId = skill.PartInfo->SkillPartId, .SkillLv = 1, .CreatePos = pos};
    }

    std::vector<BulletEntity*> Bullets() { return fight.All<BulletEntity>(); }

    /// Changes with every draw.
    uint32_t RandomState() const {
        int32_t idx = 0;
        return static_cast<uint32_t>(fight.Services->GetService<RandomService>().GetHash(idx));
    }

    const FightContribution& HeroStatistics() const {
        return fight.World().DataSystem->GetFightContribution().At(hero.StatisticId, "statistics");
    }

private:
    HeroEntity& StartFight() {
        fight.Start();
        return fight.Hero();
    }

    int m_LastRowId = 100;

protected:
    TestFight fight;
    HeroEntity& hero;
    EnemyEntity& enemy;
};

}  // namespace tavro
