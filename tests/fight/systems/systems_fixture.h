#pragma once

#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/bullet_entity.h"
#include "fight/framework/procedure_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/data_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/entity_lists.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "support/test_fight.h"

namespace tavro {

/// The test fight with its systems at hand. Its map scrolls 21 units a tick.
class SystemsTest : public testing::Test, public TestFight {
public:
    static constexpr LFloat TickLength = LFloat::Raw(TickMs);

    static constexpr LFloat Milliseconds(int count) { return LFloat::Raw(count); }

    LevelSystem& Levels() const { return *World().LevelSystem; }
    HeroSystem& Heroes() const { return *World().HeroSystem; }
    EnemySystem& Enemies() const { return *World().EnemySystem; }
    BulletSystem& Bullets() const { return *World().BulletSystem; }
    DataSystem& Stats() const { return *World().DataSystem; }
    ProcedureSystem& Procedure() const { return *World().ProcedureSystem; }

    /// A skill that does nothing.
    SkillPartInfo& AddIdleSkill(int skillId, SkillTriggerType trigger = SkillTriggerType::None, int selector = 0) {
        SkillPartInfo part;
        part.TriggerType = trigger;
        part.TriggerSelector = selector;
        part.ResultType = SkillResultType::NoResult;
        return AddSkill(skillId, {part}).SkillPartInfoList.front();
    }

    /// From now on `TimesHeard` counts the events of that kind that reach the entity. Each leaves a bullet as its mark.
    void Listen(BaseEntity& entity, SkillTriggerType trigger, int selector = 0) {
        const int id = ListenerId(trigger);
        AddStillBullet(id);
        AddIdleSkill(id, trigger, selector).BulletId = id;
        entity.GetSkiller()->AddSkill(id, 1);
    }

    int TimesHeard(const BaseEntity& entity, SkillTriggerType trigger) const {
        return CountEntities<BulletEntity>(Store(), [&](const BulletEntity& mark) {
            return mark.BulletId == ListenerId(trigger) && mark.BelongEntity == &entity;
        });
    }

    /// A bullet of one box, which stays where it is released for a minute.
    BulletBoxInfo& AddStillBullet(int bulletId, LVector2 halfSize = {}) {
        BulletBoxInfo& box = AddBullet(bulletId).BoxInfoList.emplace_back();
        box.BoundingHalfSize = halfSize;
        box.PathInfoList.emplace_back().FlyDuration = 60'000;
        return box;
    }

    /// The row ids of the live bullets, oldest first.
    std::vector<int> BulletIds() const {
        std::vector<int> ids;
        for (const BulletEntity* bullet : Store().GetEntities<BulletEntity>()) ids.push_back(bullet->BulletId);
        return ids;
    }

    /// Contested props that are enemies with AI types 11 to 13, of the kinds 3, 5 and 9, which teach skill 100 + kind.
    void AddPvpProps() {
        Tuning.PvpPropEnemyId = PvpPropEnemyId;
        EnemyInfo& carrier = AddEnemy(PvpPropEnemyId, EnemyType::PvpProp);
        for (const int aiTypeId : {11, 12, 13}) {
            carrier.AiTypeList.push_back(carrier.AiTypeList.front());
            carrier.AiTypeList.back().AiTypeId = aiTypeId;
        }
        for (const int id : {3, 5, 9}) {
            AddIdleSkill(100 + id);
            Tuning.PvpPropInfoList.push_back({id, "", Format("prop{0}", id), {}, 100 + id});
        }
    }

    /// Reseeds the world's stream, and gives a generator that will make the same draws.
    std::unique_ptr<RandomService> TwinStream(uint64_t seed) const {
        auto twin = std::make_unique<RandomService>();
        twin->InitSeed(seed);
        Random().InitSeed(seed);
        return twin;
    }

private:
    static constexpr int PvpPropEnemyId = 60;

    static int ListenerId(SkillTriggerType trigger) { return 9000 + ToInt(trigger); }
};

inline LevelBlockPartInfo PartWith(std::initializer_list<int> enemyIds, int loadDistance = 0) {
    LevelBlockPartInfo part;
    part.LoadDistance = loadDistance;
    for (const int enemyId : enemyIds) {
        LevelEnemyInfo& enemy = part.EnemyList.emplace_back();
        enemy.EnemyId = enemyId;
        enemy.BornPosition = {720, 2000};
    }
    return part;
}

inline LevelBlockInfo BlockOf(int length, BlockPassType passType, int parameter = 0,
                              std::vector<LevelBlockPartInfo> parts = {}) {
    LevelBlockInfo block;
    block.BlockLength = length;
    block.PassType = passType;
    block.PassParameter = parameter;
    block.BlockPartList = std::move(parts);
    return block;
}

}  // namespace tavro
