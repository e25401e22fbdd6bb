// What each kind of result does to one target. A kind has its case in Apply when any entity will do, and otherwise in
// the ApplyTo function for what it needs; a target that is not or has not that is left alone.

#include "fight/combat/skill_event.h"
#include "fight/combat/skill_result_entity.h"
#include "fight/combat/skill_system.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/components/c_skiller.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"
#include "fight/systems/prop_system.h"

namespace tavro {
namespace {

// Dying comes first in both cases. A selector of 1 leaves it at that, while any other value
// destroys the entity right after.
void Kill(BaseEntity& target, const SkillPartInfo& part) {
    const bool playsOutItsDeath = part.ResultSelector == 1;
    target.DoDie();
    if (!playsOutItsDeath) target.DoDestroy();
}

void DropPropAt(const BaseEntity& target, const SkillPartInfo& part) {
    const int propId = part.ResultSelector;
    const int instanceParameter = part.ResultSelector2;
    // The prop is created for the target's player, not for the caster's.
    target.World->PropSystem->CreateProp(propId, instanceParameter, target.Transform.Pos, target.PlayerId);
}

void TeachSkill(CSkiller& skiller, const SkillContext& context) {
    const int skillId = context.PartInfo->ResultSelector;
    const bool inheritsLevel = context.PartInfo->ResultSelector2 != 0;
    // An id of 0 or one without an entry in the configuration teaches nothing, so AddSkill is
    // called only with a known skill.
    if (skillId == 0 || !skiller.Entity->World->GameConfigService->GetInfoById<SkillInfo>(skillId)) return;
    // With the casting skill at level 5, a nonzero second selector teaches the new skill at level
    // 5 and a zero teaches it at level 1.
    skiller.AddSkill(skillId, inheritsLevel ? context.Level : 1);
}

void CutCooldowns(CSkiller& skiller, const SkillContext& context) {
    constexpr int Wholly = 0;
    constexpr int ByMilliseconds = 1;
    const auto skillType = static_cast<SkillType>(context.PartInfo->ResultSelector);

    // The first value is read according to the mode: not at all when clearing, as whole
    // milliseconds when cutting by time, and as a share for every other selector.
    switch (context.PartInfo->ResultSelector2) {
        case Wholly: return skiller.ClearCd(skillType);
        case ByMilliseconds: return skiller.CutDownCd(skillType, context.Value1().ToInt());
        default: return skiller.CutDownCdByPer(skillType, context.Value1());
    }
}

void ApplyToSkiller(CSkiller& skiller, const SkillContext& context) {
    using enum SkillResultType;
    switch (context.PartInfo->ResultType) {
        case AddSkill: return TeachSkill(skiller, context);
        case CutDownSkillCd: return CutCooldowns(skiller, context);
        // Goes by the id of the skill behind this result instead of a skill type, so other skills
        // of the same type keep their cooldown.
        case CutDownCdThisSkill: return skiller.CutDownCd(context.Info->SkillId, context.Value1().ToInt());
        default: return;
    }
}

void ApplyToEnemy(EnemyEntity& enemy, const SkillContext& context) {
    using enum SkillResultType;
    switch (context.PartInfo->ResultType) {
        case SwitchStage: return enemy.SwitchStageBySkill();
        case AddEnemyEnergy: return enemy.AddEnergy(context.Value1());
        case EnemyEndActionPart: return enemy.ForceEndActionPart();
        case SubEnemySwitchStage:
            // Runs over a copy, so a sub-enemy that joins or leaves the list while switching stage
            // cannot upset the loop.
            for (EnemyEntity* subEnemy : Snapshot(enemy.SubEnemyList)) subEnemy->SwitchStageByParent();
            return;
        default: return;
    }
}

void ApplyToHero(HeroEntity& hero, const SkillContext& context) {
    constexpr int AnyBall = 0;
    if (context.PartInfo->ResultType == SkillResultType::TriggerUltra) hero.TriggerUltraSkill(AnyBall);
}

void ApplyToDragon(DragonEntity& dragon, const SkillContext& context) {
    using enum SkillResultType;
    switch (context.PartInfo->ResultType) {
        case DragonUltraAnim: return dragon.PlayUltraAnim(context.Value1());
        case DragonForceMove:
            return dragon.ForceMove(/*time=*/context.Value1(), /*speed=*/context.Value2(), /*x=*/context.Value3(),
                                    /*y=*/context.Value4());
        default: return;
    }
}

// A nonzero selector replaces the energy and zero adds to it: with 30 stored and a value of 20,
// the first asks for 20 and the second for 30 plus 20.
void ChangeEnergyOf(CAttribute& attribute, const SkillContext& context) {
    const bool replaces = context.PartInfo->ResultSelector != 0;
    const int skillId = context.PartInfo->ResultSelector2;
    if (replaces) return attribute.SetEnergy(skillId, context.Value1());
    attribute.AddEnergy(skillId, context.Value1());
}

void RecordFor(CAttribute& attribute, const SkillPartInfo& part, LFloat customVal) {
    const int skillId = part.ResultSelector;
    const bool recordsCustomVal = part.ResultSelector2 == 0;
    // With a nonzero second selector a default LFloat is recorded instead of the custom value.
    attribute.RecordValue(skillId, recordsCustomVal ? customVal : LFloat());
}

/// The amount of which a loss of hit points takes a share.
LFloat HpLossBase(const CAttribute& attribute, const SkillPartInfo& part, LFloat customVal) {
    enum class Base { Hp = 0, MaxHp = 1, CustomVal = 2 };
    // With 400 of 1000 hit points left and a share of 0.1, selector 0 leads to a loss of 40 and
    // selector 1 to one of 100.
    switch (static_cast<Base>(part.ResultSelector)) {
        case Base::Hp: return attribute.CurHp;
        case Base::MaxHp: return attribute.MaxHp;
        case Base::CustomVal: return customVal;
    }
    // An unlisted selector gives a base of 0, hence no loss.
    return 0;
}

/// Whether a counting result first gives the buff that it counts on.
bool GivesCountingBuff(const CAttribute& holder, const SkillPartInfo& part, int buffId) {
    constexpr int WhenAbsent = 1;
    constexpr int Always = 2;
    // Any other selector, 0 included, means the buff is never given and only the count changes.
    // The lookup for an existing buff is made only for the "when absent" mode.
    return part.ResultSelector3 == Always ||
           (part.ResultSelector3 == WhenAbsent && !holder.CheckBuffExistByBuffId(buffId));
}

}  // namespace

// Handles one target. The kinds that need nothing but an entity are settled here and return; the
// default case hands the rest on, so a kind without a case anywhere quietly does nothing.
void SkillResultEntity::Apply(Application& application) {
    BaseEntity& target = application.Target;

    using enum SkillResultType;
    switch (Part().ResultType) {
        case Damage:
        case DamagePer: return ApplyDamage(application);
        case Destroy: return Kill(target, Part());
        case CallEnemyAt: return CallEnemy(target.Transform.Pos);
        case ReleasePropAt: return DropPropAt(target, Part());
        // Adds to a running number instead of setting a flag, so several such results on one
        // target can overlap.
        case BeIgnore: target.BeIgnoreFromSkill += IgnoreChange(); return;
        case AssistSkillChargePoint:
            return World->HeroSystem->AddAssistSkillPointByPlayer(target.PlayerId, Context.Value1());
        case MapRollSpeed: return World->LevelSystem->SetMapRollChange(Context.Value1());
        // Clears the caster's bullets, whoever the target is; the target only decides that the
        // result is applied.
        case ClearBulletBySelf: return World->BulletSystem->ClearBulletByEntity(BelongEntity);
        case ReviveHero:
            // The service's answer decides about the effect, so a revival that fails shows none.
            application.ShowsEffect =
                World->HeroSystem->ReviveHero(BelongEntity->PlayerId, target.Transform.Pos, Context.Value1());
            return;

        // These do their work through the part's bullets and follow-ups.
        case Shield:
        case WeakPoint:
        case UseBulletPosition:
        case NoResult:
        case discard: return;

        // The rest need something that not every target has or is.
        default: return ApplyWhereItFits(application);
    }
}

// The checks are not exclusive: an enemy with an attribute and a skiller passes through three of
// these functions. Each one ignores the kinds of the others, and since no kind has a case in two
// of them, at most one acts.
void SkillResultEntity::ApplyWhereItFits(Application& application) {
    BaseEntity& target = application.Target;
    if (CAttribute* attribute = target.GetAttribute()) ApplyToAttribute(application, *attribute);
    if (CSkiller* skiller = target.GetSkiller()) ApplyToSkiller(*skiller, Context);
    if (auto* enemy = dynamic_cast<EnemyEntity*>(&target)) ApplyToEnemy(*enemy, Context);
    if (auto* hero = dynamic_cast<HeroEntity*>(&target)) ApplyToHero(*hero, Context);
    if (auto* dragon = dynamic_cast<DragonEntity*>(&target)) ApplyToDragon(*dragon, Context);
}

// The selectors have no fixed meaning; each case reads them in its own way, as a skill id, a part
// id, an attribute type or a dot type.
void SkillResultEntity::ApplyToAttribute(Application& application, CAttribute& attribute) {
    const int selector = Part().ResultSelector;
    const int selector2 = Part().ResultSelector2;

    using enum SkillResultType;
    switch (Part().ResultType) {
        case Heal:
        case HealPer: return ApplyHeal(application, attribute);
        case LossHp: return ApplyHpLoss(attribute);
        case AddBuff:
        case AddBuffSelf: return ApplyBuff(application, attribute);
        // The returned success matters only to ApplyCounting; here an unknown buff simply leaves
        // the target as it was.
        case AddBuffById: GiveBuffById(application, attribute, /*skillId=*/selector, /*partId=*/selector2); return;
        case ChangeCounting: return ApplyCounting(application, attribute);
        case ChangeEnergy: return ChangeEnergyOf(attribute, Context);
        case RecordValue: return RecordFor(attribute, Part(), CustomVal);
        case CleanControl: return attribute.RemoveAllControl();
        case CleanArmor: return attribute.CleanArmor();
        case RemoveChangeAttr: return attribute.RemoveChangeAttr(/*type=*/selector);
        case RemoveBuffStackBySkillId: return attribute.RemoveBuffStack(/*skillId=*/selector);
        case RemoveDot: return attribute.RemoveDot(static_cast<DotType>(selector), *BelongEntity, selector2);
        default: return;
    }
}

void SkillResultEntity::CallEnemy(LVector2 position) {
    // Even with the selector set, the new enemy follows nobody when the caster is not itself an
    // enemy, because the cast then gives null.
    const bool followsCaster = Part().ResultSelector4 == 1;
    World->EnemySystem->CreateEnemy({
        .EnemyId = Part().ResultSelector,
        .StartPos = position,
        .AiTypeId = Part().ResultSelector2,
        .CustomAttributeId = Part().ResultSelector3,
        .FollowEnemy = followsCaster ? dynamic_cast<EnemyEntity*>(BelongEntity.get()) : nullptr,
        .CreateBlockIndex = World->LevelSystem->GetCurrentBlockIndex(),
    });
}

// Needs an attribute on the caster as well as on the target; without one there is neither an event
// nor a heal.
void SkillResultEntity::ApplyHeal(Application& application, CAttribute& attribute) {
    CAttribute* source = BelongEntity->GetAttribute();
    if (!source) return;

    // Raised before the amount is worked out, so what listeners change still counts for this heal.
    // The skill type goes along as the selector that Accepts compares with the part's filter.
    RaiseEvent(*BelongEntity, {.Type = SkillTriggerType::GiveHeal,
                               .Targets = application.Target.EntityId,
                               .Selector = ToInt(Context.Info->SkillType)});
    const LFloat heal = Part().ResultType == SkillResultType::Heal
                            ? SkillSystem::CalHeal(*source, attribute, Context)
                            : SkillSystem::CalHealPer(*source, attribute, Context, CustomVal);
    attribute.TakeHeal(heal, *BelongEntity, *Context.Info, Part());
}

// The loss is the chosen base times the first value, and its sign decides what happens. With 400
// hit points and a value of -0.1 the loss is -40, so 40 are added; a positive loss is dealt as
// damage that ignores armor.
void SkillResultEntity::ApplyHpLoss(CAttribute& attribute) {
    const LFloat loss = HpLossBase(attribute, Part(), CustomVal) * Context.Value1();
    // Zero takes this way too, so no damage is dealt for an empty loss.
    if (loss <= 0) return attribute.SafeAddHp(-loss);
    attribute.TakeRealDamage(
        {.Damage = loss, .Giver = *BelongEntity, .Skill = *Context.Info, .Part = Part(), .IgnoreArmor = true});
}

void SkillResultEntity::ApplyBuff(Application& application, CAttribute& attribute) {
    CAttribute* source = BelongEntity->GetAttribute();
    if (!source) return;

    // For AddBuffSelf the caster holds the buff, yet the target's attribute is still passed on as
    // the other side. The caller has therefore found a target with an attribute even for a buff on
    // oneself.
    CAttribute& holder = Part().ResultType == SkillResultType::AddBuffSelf ? *source : attribute;
    application.Given = holder.SetBuff(*source, attribute, Context, CustomVal);
    // A buff that did not come about shows no effect.
    application.ShowsEffect = application.Given.Buff != nullptr;
}

// Gives the buff of another skill part, looked up by its ids, with the holder also standing as the
// target. False means that the caster has no attribute or the part was not found; true means that
// SetBuff was called.
bool SkillResultEntity::GiveBuffById(Application& application, CAttribute& holder, int skillId, int partId) {
    CAttribute* source = BelongEntity->GetAttribute();
    const std::optional<SkillContext> context = SkillContext::Find(*World->GameConfigService, skillId, partId);
    if (!source || !context) return false;

    application.Given = holder.SetBuff(*source, holder, *context, CustomVal);
    return true;
}

// Changes the count of a buff, giving the buff first if the part asks for it. The order matters,
// since the amount added at the end depends on whether this call has just given the buff.
void SkillResultEntity::ApplyCounting(Application& application, CAttribute& attribute) {
    const CAttribute* source = BelongEntity->GetAttribute();
    if (!source) return;
    const bool replaces = Part().ResultSelector != 0;
    const int skillId = Part().ResultSelector2;
    const int partId = Part().ResultSelector4;
    const int multipleType = Part().ResultSelector5;
    const int multipleParam = Part().ResultSelector6;

    int alreadyAdded = 0;  // Giving the buff counts one by itself.
    if (!GivesCountingBuff(attribute, Part(), SkillContext::MakeBuffId(skillId, partId))) {
        // No buff is given on this path, so the application is marked as a stack instead.
        application.Given.IsStack = true;
    } else if (GiveBuffById(application, attribute, skillId, partId)) {
        alreadyAdded = 1;
    }

    // Worked out after the buff has been given, so a multiple that depends on the target's buffs
    // sees the new one.
    const int multiple = World->SkillSystem->GetMultiple(multipleType, multipleParam, *source, attribute);
    // The limits apply to the multiple and not to the product, and the conversion to a whole
    // number comes last: a value of 1.5 with a multiple of 3 is first multiplied to 4.5, not cut
    // down before.
    const int count =
        (Context.Value1() * SkillSystem::LimitMultiple(multiple, Context.Value2(), Context.Value3())).ToInt();
    // Replacing sets the full count, so the one that came with a new buff needs no correction.
    if (replaces) return attribute.SetBuffCounting(skillId, count, BelongEntity->EntityId);
    // With a count of 3, a buff given just now gets 2 more on top of its own first one, while a
    // buff that was already there gets all 3.
    attribute.AddBuffCounting(skillId, count - alreadyAdded, BelongEntity->EntityId);
}

}  // namespace tavro
