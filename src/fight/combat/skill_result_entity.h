#pragma once

#include <span>
#include <vector>

#include "fight/combat/skill_context.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/base_entity.h"

namespace tavro {

class BulletEntity;
struct DamageRoll;

/// How long a result lives. Duration: applied once and undone when its time is up. Count: applied again at every gap.
/// Instant: applied once, and gone at its first update.
TAVRO_ENUM(ResultTimeType, Undefined = 0, Duration = 1, Count = 2, Instant = 3);

/// Carries one skill part's effect to a fixed list of targets. Made by SkillSystem::CreateSkillResult.
///
/// To add a kind of result: name it in SkillResultType and give it a case in skill_result_effects.cpp.
class SkillResultEntity final : public BaseEntity {
public:
    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    void DoDestroy() override;
    void ListState(StateFields& fields) const override;

    /// Applies the effect to every target that still exists, and starts the follow-up parts.
    void TakeResult(bool firstResult, std::span<const LVector2> effectPosList);
    void EndResult();

    int SkillId() const { return Context.Info->SkillId; }
    int PartId() const { return Context.PartInfo->SkillPartId; }
    void RemoveTarget(int entityId);

    std::vector<int> TargetIdList;
    SkillContext Context;
    Ref<BaseEntity> BelongEntity;  ///< The caster.
    LFloat CustomVal{};

private:
    /// The effect on one target, and what came of it.
    struct Application {
        BaseEntity& Target;
        LVector2 EffectPos;
        bool ShowsEffect = true;
        SetBuffResult Given{};  ///< The effect bullet may end with this buff.
    };

    const SkillPartInfo& Part() const { return *Context.PartInfo; }

    void UpdateRepeats();
    void ReleaseEffectBullet(const Application& application, bool firstResult);
    void TriggerPart();
    void TriggerWingmanPart();
    void StartPart(int partId);

    // The effects: skill_result_effects.cpp
    void Apply(Application& application);
    void ApplyWhereItFits(Application& application);
    void ApplyToAttribute(Application& application, CAttribute& attribute);
    void ApplyHeal(Application& application, CAttribute& attribute);
    void ApplyBuff(Application& application, CAttribute& attribute);
    /// False when there is no such part to give.
    bool GiveBuffById(Application& application, CAttribute& holder, int skillId, int partId);
    void ApplyCounting(Application& application, CAttribute& attribute);
    void ApplyHpLoss(CAttribute& attribute);
    void CallEnemy(LVector2 position);
    int IgnoreChange() const { return Part().ResultSelector == 0 ? 1 : -1; }

    // Damage: skill_result_damage.cpp
    void ApplyDamage(Application& application);
    void DamageFighter(BaseEntity& target, CAttribute& source, CAttribute& defender);
    void DamageShield(BulletEntity& shield, CAttribute& source, CAttribute& defender, LVector2 effectPos);
    DamageRoll RollDamage(CAttribute& source, CAttribute& defender, const BulletEntity* shield);

    int m_CurDuration = 0;  ///< Milliseconds since creation, or since the last repeat.
    int m_ResultCount = 0;
    ResultTimeType m_ResultTimeType = ResultTimeType::Undefined;
};

}  // namespace tavro
