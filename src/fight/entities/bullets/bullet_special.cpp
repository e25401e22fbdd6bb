/*
 * Gives a bullet an extra role when its skill part asks for one: a shield, a weak point, or the
 * position that a hero or player is tied to. `InitSpecial` picks the role from the part's result
 * type. Shields and weak points then share the same hit point fields and the same path through
 * `TakeShieldDamage`, but a broken weak point also hurts its owner.
 */
#include "fight/combat/skill_event.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/data_system.h"

namespace tavro {

void BulletEntity::InitSpecial() {
    // The init methods below read the part without a check of their own, so a bullet without one
    // must stop here.
    if (!BelongPartInfo) return;
    switch (BelongPartInfo->ResultType) {
        case SkillResultType::Shield: return InitShield();
        case SkillResultType::WeakPoint: return InitWeakPoint();
        case SkillResultType::UseBulletPosition: return InitPositionBullet();
        default: return;
    }
}

void BulletEntity::InitShield() {
    BulletType = BulletType::Shield;
    ShieldType = static_cast<tavro::ShieldType>(BelongPartInfo->ResultSelector3);
    // Raised first, so that the buffs it brings count toward this very shield.
    RaiseEvent(*BelongEntity,
               {.Type = SkillTriggerType::ReleaseShield, .Selector = static_cast<int>(BelongSkillInfo->SkillType)});

    const ShieldStrength strength = SkillSystem::CalShieldHp(OwnerAttribute(), Context());
    ShieldMaxHp = ShieldCurHp = strength.Hp;
    ShieldIgnoreDamageCount = strength.IgnoreDamageCount;
    m_ShieldDead = false;
}

void BulletEntity::InitWeakPoint() {
    BulletType = BulletType::WeakPoint;
    // With an owner maximum of 1000 and a `Value2` of 0.2, the weak point gets 200. It starts full
    // unless the owner brings a `WeakPointHp` other than 0.
    ShieldMaxHp = OwnerAttribute().MaxHp * Context().Value2();
    ShieldCurHp = BelongEntity->WeakPointHp != 0 ? BelongEntity->WeakPointHp : ShieldMaxHp;
}

void BulletEntity::InitPositionBullet() {
    // Also makes the cast below valid.
    if (BelongEntity->EntityType != EntityType::Hero) return;
    auto& hero = static_cast<HeroEntity&>(*BelongEntity);

    const bool carriesHero = BelongPartInfo->ResultSelector == 0;
    const bool carriesShip = BelongPartInfo->ResultSelector == 1;
    if (carriesHero) hero.PositionBulletId = EntityId;
    if (carriesShip && hero.BelongPlayer) hero.BelongPlayer->PositionBulletId = EntityId;
}

void BulletEntity::TakeShieldDamage(LFloat damage) {
    if (IsDead || m_ShieldDead) return;
    if (BelongEntity->IsHeroTeamEntity()) {
        // Credits the full damage before the wear is worked out, so a hit that the ignore count
        // swallows still counts whole.
        World->DataSystem->AddFightContribution(*BelongEntity, ContributionType::ShieldDef, damage);
    }
    WearDownShield(damage);

    // A weak point shows its effect at every hit, and so twice at the one that breaks it.
    const bool isWeakPoint = BulletType == BulletType::WeakPoint;
    if (isWeakPoint) SpawnPartEffect();
    if (ShieldCurHp > 0 || ShieldType == ShieldType::Infinite) return;

    SpawnPartEffect();
    if (isWeakPoint) BreakWeakPoint();
    m_ShieldDead = true;
}

void BulletEntity::WearDownShield(LFloat damage) {
    // An ignored hit costs one count and no hit points, whatever its damage. With a count of 2 and
    // 100 points, a normal shield hit three times for 30 ends at 70.
    if (ShieldIgnoreDamageCount > 0) {
        --ShieldIgnoreDamageCount;
    } else if (ShieldType == ShieldType::Normal) {
        ShieldCurHp -= damage;
    } else if (ShieldType == ShieldType::Count) {
        ShieldCurHp -= 1;
    }
}

void BulletEntity::SpawnPartEffect() {
    if (!BelongPartInfo || BelongPartInfo->EffectBulletId == 0) return;
    BulletSystem().CreateBulletBoxEffect(BelongPartInfo->EffectBulletId, this, Transform.Pos);
}

void BulletEntity::BreakWeakPoint() {
    CAttribute& owner = OwnerAttribute();
    owner.TakeDamage({.Damage = owner.MaxHp * Context().Value3(),
                      .Giver = *BelongEntity,
                      .Skill = *BelongSkillInfo,
                      .Part = *BelongPartInfo});
    BelongEntity->TakeWeakPointBreak();
}

void BulletEntity::AnnounceShieldDeath() {
    const bool diesQuietly = BelongPartInfo->ResultSelector4 != 0;
    // A bullet with no extent raises no event either.
    if (diesQuietly || Info->BoundingHalfSize == LVector2::zero) return;
    RaiseEvent(*BelongEntity, {.Type = SkillTriggerType::ShieldDie, .Targets = EntityId});
}

}  // namespace tavro
