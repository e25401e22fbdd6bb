// When a skill part starts. A new kind of trigger gets a case in Accepts and, if it is polled, in CheckAutoTrigger.

#include <utility>

#include "core/error.h"
#include "fight/combat/skill.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

/// A filter of 0 lets everything through.
bool Matches(int filter, int value) { return filter == 0 || filter == value; }

bool MatchesFlag(int filter, const SkillEvent& event) { return PassesFlagFilter(filter, event.Flags); }

// A filter of 0 passes all skill types and 6 passes Ultra and Auto besides its own number; any
// other filter needs an exact match.
bool MatchesSkillType(int filter, int skillType) {
    constexpr int UltraOrAuto = 6;  // Shares its number with Assist, which therefore passes too.
    const auto type = static_cast<SkillType>(skillType);
    return Matches(filter, skillType) ||
           (filter == UltraOrAuto && (type == SkillType::Ultra || type == SkillType::Auto));
}

// For a ball of type 2, filter 2 passes with any owner, filter 0 only with a hero of type 2, and
// filter 4 only with a hero of another type. An owner that is not a hero fails both 0 and 4.
bool MatchesBall(int filter, int ballType, const BaseEntity& owner) {
    constexpr int OwnHeroType = 0;
    constexpr int OtherHeroTypes = 4;

    const bool isForEveryone = ballType == 0;
    // Decided before the filter is compared with the type, so a ball for everyone also satisfies a
    // filter that names one specific type.
    if (isForEveryone) return filter != OtherHeroTypes;
    if (filter != OwnHeroType && filter != OtherHeroTypes) return filter == ballType;

    const auto* hero = dynamic_cast<const HeroEntity*>(&owner);
    if (!hero) return false;
    const bool isOwnType = ToInt(hero->HeroType()) == ballType;
    return filter == OwnHeroType ? isOwnType : !isOwnType;
}

// A filter other than 0 and 1 matches no giver at all.
bool MatchesArmorGiver(int filter, int giverId, const BaseEntity& owner) {
    constexpr int Anyone = 0;
    constexpr int Self = 1;
    return filter == Anyone || (filter == Self && giverId == owner.EntityId);
}

// There is no wildcard here: 0 asks for damage by the part's own skill, 1 for damage by another
// skill, and any other filter never matches.
bool MatchesDamagingSkill(int filter, bool isThisSkill) {
    constexpr int ThisSkill = 0;
    constexpr int OtherSkills = 1;
    return filter == (isThisSkill ? ThisSkill : OtherSkills);
}

/// A filter of 0 stands for the ultimate and automatic skills only.
bool MatchesMainPart(int filter, int mainPartOf) {
    return filter == mainPartOf || (filter == 0 && (mainPartOf == MainPartOf::Ultra || mainPartOf == MainPartOf::Auto));
}

/// Whether an event of the part's own trigger kind also passes the part's filters.
bool Accepts(const SkillPart& part, const SkillEvent& event) {
    // What the three filters mean depends on the event type, so the same number can be a skill
    // type in one case and a flag filter or an entity id in another.
    const int filter = part.PartInfo->TriggerSelector;
    const int filter2 = part.PartInfo->TriggerSelector2;
    const int filter3 = part.PartInfo->TriggerSelector3;
    const int selector = event.Selector;

    using enum SkillTriggerType;
    // Without a default case, a type left out of the list drops to the final return and is
    // refused.
    switch (event.Type) {
        // Polled: no event starts them.
        case Auto:
        case EnemyInRange:
        case SelfHpLow:
        case Passive:
        case EnergyTarget:
        case PosChange:
        case LevelVictory: return false;

        // For these kinds the type alone decides; the part's filters are not looked at.
        case Ai:
        case Rush:
        case Die:
        case ShieldDie:
        case AssistSkill:
        case TeamHeroDie:
        case TeamHeroRevive:
        case PvpPropDie:
        case EnemyEnergyMax:
        case HostileDie:
        case ExtraSkill:
        case HostileTakeDebuff:
        case GiveDebuff:
        case TakeDeadlyDamage:
        case AfterTakeHeal:
        case AfterGiveHeal:
        case AfterRemoveDot:
        case AfterGiveHealOverdose:
        case None:
        case SubEnemyDie:
        case SuperStar:
        case DragonSkill:
        case AfterDragonSkill:
        case HpSegmentDown: return true;

        // The selector is a kind of control, dot, skill or debuff.
        case TakeControl:
        case GiveControl:
        case HostileTakeControl:
        case ControlBeIgnored:
        case GiveDot:
        case TakeDot:
        case HostileTakeDot:
        case GiveHeal:
        case ReleaseShield:
        case GiveChangeAttr:
        case DebuffEnd: return Matches(filter, selector);

        // The selector is a kind of ball, a skill id or a kind of preparation, and 0 is no wildcard.
        case SpecialBall:
        case TakeCountingBuff:
        case SkillPrepareStart:
        case SkillPrepareEnd: return filter == selector;

        case Ball: return MatchesBall(filter, selector, *part.BelongEntity);
        // The event names the part it is meant for, so the part's own filters play no role.
        case Part: return selector == part.SkillPartId;
        case SkillMainPart: return MatchesMainPart(filter, selector);
        // The part's own skill is refused, otherwise casting the skill would start this part
        // through its own announcement. The first filter is applied to the flags, because the
        // selector is taken by the skill id.
        case Skill:
        case BeforeSkill: return selector != part.SkillId && MatchesFlag(filter, event);

        case AfterTakeArmor:
        case ArmorBreak: return MatchesArmorGiver(filter, selector, *part.BelongEntity) && MatchesFlag(filter2, event);
        case AfterGiveArmor: return Matches(filter, selector) && MatchesFlag(filter2, event);  // Against an entity id.
        case GiveArmorOverTime: return MatchesFlag(filter2, event);

        case GiveDamageBySkillType:
        case TakeDamageBySkillType: return MatchesSkillType(filter, selector) && MatchesFlag(filter2, event);
        // The selector packs two numbers, the skill type as remainder and the damage type as
        // quotient. If the step were 100, a selector of 302 would split into skill type 2 and
        // damage type 3.
        case AfterGiveDamageBySkillType:
            return MatchesSkillType(filter, selector % DamageTypeStep) && Matches(filter2, selector / DamageTypeStep);
        case AfterGiveDamageByDamageType:
        case AfterTakeDamageByDamageType: return Matches(filter, selector) && MatchesFlag(filter2, event);
        case GiveDamageThisSkill: return MatchesDamagingSkill(filter, selector == part.SkillId);
        // Only damage by the part's own skill passes; the second filter then narrows it by the
        // event's second selector, with 0 letting all through.
        case AfterGiveDamageThisSkill: return selector == part.SkillId && Matches(filter2, event.Selector2);
        case GiveDamageByDamageSeries:
        case TakeDamageByDamageSeries: return filter == selector && MatchesFlag(filter2, event);
        // The first filter must match exactly, even when it is 0, while a third filter of 0
        // accepts any second selector.
        case AfterGiveDamageByDamageSeries:
        case AfterTakeDamageByDamageSeries:
            return filter == selector && MatchesFlag(filter2, event) && Matches(filter3, event.Selector2);
    }
    return false;
}

/// Whether an enemy's last move crossed the part's line in the part's direction.
bool HasCrossedLine(const BaseEntity& owner, const SkillPartInfo& part) {
    constexpr int AxisX = 0;
    constexpr int AxisY = 1;
    constexpr int Rising = 0;
    constexpr int Falling = 1;

    // Only enemies are asked for a last position, so a part with this trigger on any other owner
    // never starts.
    const auto* enemy = dynamic_cast<const EnemyEntity*>(&owner);
    const int axis = part.TriggerSelector;
    if (!enemy || (axis != AxisX && axis != AxisY)) return false;

    const LFloat before = axis == AxisX ? enemy->LastPos.x : enemy->LastPos.y;
    const LFloat now = axis == AxisX ? enemy->Transform.Pos.x : enemy->Transform.Pos.y;
    const LFloat line = part.TriggerParam;
    switch (part.TriggerSelector2) {
        // The line itself belongs to the far side. With the line at 10, a move from 9 to 10
        // counts, and the next one from 10 to 11 does not, so one crossing gives one start.
        case Rising: return before < line && now >= line;
        case Falling: return before > line && now <= line;
        default: return false;
    }
}

}  // namespace

// The way in for events. Accepts also refuses the polled kinds, so an event that carries such a
// type cannot start a part. False means either that nothing started or that the first cast failed
// its conditions.
bool SkillPart::TriggerSkill(const SkillEvent& event) {
    if (PartInfo->TriggerType != event.Type || !CanStart() || !Accepts(*this, event)) return false;
    return StartCast(event.Targets, event.CustomVal);
}

// Shared by events and polling, so both obey the same cooldown, enabled state and controls.
bool SkillPart::CanStart() const { return CheckCd() && BelongSkill->Enabled && CheckCanCast(); }

// Which controls hold a skill back depends on its type. Types without a case of their own, such as
// Assist, are not stopped by any control.
bool SkillPart::CheckCanCast() const {
    const auto isFreeOf = [this](auto... controls) {
        const CAttribute& attribute = BelongAttribute();
        // The fold asks for each listed control in turn, and a single active one is enough to
        // block the skill.
        return !(attribute.CheckInControl(controls) || ...);
    };

    using enum ControlType;
    switch (Context.Info->SkillType) {
        case SkillType::General: return isFreeOf(Stun, Confuse, Blind);
        // Blind stops General and Enemy skills but not this one or Auto; CannotUltra is checked
        // nowhere else in the list.
        case SkillType::Ultra: return isFreeOf(Stun, Confuse, Silence, CannotUltra);
        case SkillType::Auto: return isFreeOf(Stun, Confuse, Silence);
        case SkillType::Enemy: return isFreeOf(Stun, Confuse, Blind, Silence);
        default: return true;
    }
}

// Only answers whether a polled part is due; starting it is left to the caller. Kinds that start
// by event reach the default case and give false.
bool SkillPart::CheckAutoTrigger() {
    if (!CanStart()) return false;
    if (PartInfo->ResultType == SkillResultType::WeakPoint && BelongEntity->WeakPointBreak) return false;

    const SkillTriggerType trigger = PartInfo->TriggerType;
    // Comes after CanStart, so an unknown type is reported only once the part would otherwise be
    // able to start.
    if (!TriggerSet::IsKnown(trigger)) {
        throw OutOfRangeError("part {0} of skill {1} has the unknown trigger type {2}", SkillPartId, SkillId,
                              ToInt(trigger));
    }

    using enum SkillTriggerType;
    switch (trigger) {
        case Auto: return true;
        // Gives true once and sets the mark in the same step, so a caller that ignores the answer
        // loses the start. As CanStart is checked first, a part that is disabled or under control
        // does not use it up.
        case Passive: return !std::exchange(m_PassiveTriggered, true);
        case EnemyInRange: return BelongEntity->CheckEnemyInRange();
        // Reaching the threshold exactly is enough, here as well as for energy below.
        case SelfHpLow: return BelongAttribute().GetHpPercent() <= PartInfo->TriggerParam;
        case EnergyTarget: return BelongAttribute().GetEnergy(PartInfo->TriggerSelector) >= PartInfo->TriggerParam;
        case PosChange: return HasCrossedLine(*BelongEntity, *PartInfo);
        case LevelVictory: return World->LevelSystem->IsVictory;
        default: return false;
    }
}

}  // namespace tavro
