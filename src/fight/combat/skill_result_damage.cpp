// The damage results, on fighters and on shield bullets.

#include "fight/combat/damage_events.h"
#include "fight/combat/skill_result_entity.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/data_system.h"

namespace tavro {

// Sorts the target into fighter, foreign shield or neither. A target with an attribute is a
// fighter; otherwise it must be a bullet, and the attribute of the bullet's owner stands in as
// defender.
void SkillResultEntity::ApplyDamage(Application& application) {
    CAttribute* source = BelongEntity->GetAttribute();
    CAttribute* defender = application.Target.GetAttribute();
    if (source && defender) return DamageFighter(application.Target, *source, *defender);

    auto* shield = dynamic_cast<BulletEntity*>(&application.Target);
    const BaseEntity* shieldOwner = shield ? shield->BelongEntity : nullptr;
    // A target that is no bullet has a null shield owner, which cannot equal the caster already
    // used above, so it goes on to the end and loses its effect.
    if (shieldOwner == BelongEntity) return;  // One's own shield shows the hit but takes nothing.

    defender = shieldOwner ? shieldOwner->GetAttribute() : nullptr;
    if (source && defender) return DamageShield(*shield, *source, *defender, application.EffectPos);
    application.ShowsEffect = false;
}

// Plain damage never looks at the direct flag or the shield. For the other kind the direct formula
// goes first, so a direct hit on a shield does not use the shield's hit points.
DamageRoll SkillResultEntity::RollDamage(CAttribute& source, CAttribute& defender, const BulletEntity* shield) {
    SkillSystem& formulas = *World->SkillSystem;
    const bool isDirect = Part().ResultSelector6 == 1;

    if (Part().ResultType == SkillResultType::Damage) {
        return formulas.CalDamage(source, defender, Context, /*isDot=*/false);
    }
    if (isDirect) return {formulas.CalDamageDirect(source, defender, Context, CustomVal)};
    if (shield) {
        return {formulas.CalDamagePerToShield(source, defender, shield->ShieldMaxHp, shield->ShieldCurHp, Context)};
    }
    return {formulas.CalDamagePer(source, defender, Context, CustomVal)};
}

// Both events come before the roll, so changes their listeners make to either attribute are in
// place when the damage is worked out.
void SkillResultEntity::DamageFighter(BaseEntity& target, CAttribute& source, CAttribute& defender) {
    const auto events = DamageEvents::OfHit(Context);
    events.BeforeGiving(BelongEntity->GetSkiller(), target.EntityId);
    events.BeforeTaking(target.GetSkiller(), BelongEntity->EntityId);

    const DamageRoll roll = RollDamage(source, defender, nullptr);
    defender.TakeDamage({
        .Damage = roll.Damage,
        .Type = roll.Type,
        .Giver = *BelongEntity,
        .Skill = *Context.Info,
        .Part = Part(),
        .IgnoreArmor = Part().ResultSelector3 == 1,
        .IgnoreTrigger = Part().IgnoreTrigger,
    });
    // Reports the rolled amount, not what the target lost after armor or other reductions within
    // TakeDamage.
    events.AfterGiving(BelongEntity->GetSkiller(), target.EntityId, roll.Damage, roll.Type);
}

// Follows the order of DamageFighter but raises no event for the taking side, and the attribute
// passed as defender is that of the shield's owner.
void SkillResultEntity::DamageShield(BulletEntity& shield, CAttribute& source, CAttribute& defender,
                                     LVector2 effectPos) {
    const auto events = DamageEvents::OfHit(Context);
    events.BeforeGiving(BelongEntity->GetSkiller(), shield.EntityId);

    const DamageRoll roll = RollDamage(source, defender, &shield);
    // From here on the adjusted amount is used throughout: for the shield, the event, the number
    // shown and the contribution. Only the damage type still comes from the roll.
    const LFloat damage = SkillSystem::CalShieldDamageRange(roll.Damage, source, defender);
    shield.TakeShieldDamage(damage);
    events.AfterGiving(BelongEntity->GetSkiller(), shield.EntityId, damage, roll.Type);

    if (shield.ShowEmitNumber() && !Part().HideEmitNumber) {
        World->ViewService->ShowEmitNumber(DamageNumberStyle(roll.Type, Context.Info->SkillType), damage.ToInt(),
                                           /*right=*/shield.EntityTeam == EntityTeam::B, effectPos);
    }
    if (BelongEntity->IsHeroTeamEntity()) {
        World->DataSystem->AddFightContribution(*BelongEntity, ContributionType::ShieldAtk, damage);
    }
}

}  // namespace tavro
