// What may veto a cast or narrow its targets. A new kind of condition gets a case in CheckCastCondition.

#include "fight/combat/cast_conditions.h"

#include <algorithm>
#include <functional>

#include "core/lists.h"
#include "fight/combat/skill_part.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"
#include "fight/systems/level_system.h"

namespace tavro {
namespace {

using Targets = std::vector<BaseEntity*>;

/// One condition tested against its own copy of the targets. The `Keep` kinds narrow that copy.
class ConditionCheck {
public:
    // Keeps references to everything but the custom value, so the part, the condition and the
    // target list must outlive the object. CheckCastConditions uses it as a temporary within one
    // expression. BelongEntity and World are dereferenced here and must not be null.
    ConditionCheck(const SkillPart& part, const SkillCastCondition& condition, int customVal, Targets& targets)
        : m_Part(part),
          m_Owner(*part.BelongEntity),
          m_World(*part.World),
          m_Condition(condition),
          m_CustomVal(customVal),
          m_Targets(targets) {}

    // Answers whether the condition holds. The kinds that go through Keep or KeepHighest also cut
    // m_Targets down to the targets that fit, while the others leave the list whole. What Selector
    // means depends on the type: it may be a hero's info id, a dot type or a plain switch. A type
    // without a case falls out of the switch and passes.
    bool CheckCastCondition() {
        const int ownerId = m_Owner.EntityId;
        const int selector = m_Condition.Selector;
        const LFloat value = m_Condition.Value;
        const auto dotType = static_cast<DotType>(selector);
        const auto counting = [&](const CAttribute& holder) {
            return LFloat(holder.GetBuffCounting(selector, ownerId));
        };
        const auto dotStacks = [&](const CAttribute& holder) { return LFloat(holder.GetDotStack(selector, ownerId)); };

        using enum SkillCastConditionType;
        switch (m_Condition.Type) {
            case None: return true;
            case Probability: return value > m_World.RandomService->Roll();

            // About the owner.
            case SelfHpHigh: return Self().GetHpPercent() >= value;
            // At exactly the value both this test and SelfHpHigh pass, unlike TargetHpLow and
            // TargetHpHigh, where equality counts as high.
            case SelfHpLow: return Self().GetHpPercent() <= value;
            case SelfHasArmor: return Self().TotalArmor() > 0;
            case SelfEnergy: return Self().GetEnergy(selector) >= value;
            case SelfEnergyLess: return Self().GetEnergy(selector) < value;
            case SelfBuffCounting: return counting(Self()) >= value;
            case SelfBuffCountingLess: return counting(Self()) < value;
            case SelfSkillPrepare: return Self().CheckSkillPrepare(selector);
            case BuffNotExist: return !Self().CheckBuffExist(m_Part.Context.BuffId(), ownerId);
            // With MaxHp 1000 and a value of 0.2, a custom value of 200 or more passes.
            case CustomValHighThenSelfHp: return LFloat(m_CustomVal) >= Self().MaxHp * value;

            // About the world.
            case TeamHasHero: return TeamHas(selector);
            case TeamHeroCount: return LFloat(CountTeamHeroes()) >= value;
            case TeamHeroCountLess: return LFloat(CountTeamHeroes()) < value;
            case HasEnemy: return EnemyExists(selector);
            case HasNotEnemy: return !EnemyExists(selector);
            case HostileInDot: return AnyHostileInDot(dotType);
            // Equality is included here and in the three tests below, so at exactly the value the
            // less and the greater form both hold.
            case PlayerPosXLess: return FirstPlayerXIs(std::less_equal());
            case PlayerPosXGreater: return FirstPlayerXIs(std::greater());
            case TeamPlayerDistanceLess: return AnyTeammateDistanceIs(std::less_equal());
            case TeamPlayerDistanceGreater: return AnyTeammateDistanceIs(std::greater());
            case LevelSpecialMode: return ToInt(m_World.LevelSystem->Info->LevelSpecialMode) == selector;

            // About all the targets together.
            case AllTargetHpLow:
                // Passes unless some target is at or above the value, so an empty list passes and
                // targets without attributes do not count against it. With a value of 0.5, a
                // target at exactly 0.5 fails this test and AllTargetHpHigh alike.
                return !AnyHas(m_Targets, [&](auto& target) { return target.GetHpPercent() >= value; });
            case AllTargetHpHigh:
                return !AnyHas(m_Targets, [&](auto& target) { return target.GetHpPercent() <= value; });
            case TargetBuffCountingHighest: return KeepHighest(counting);
            case TargetDotStackHighest: return KeepHighest(dotStacks);

            // About who each target is.
            case TargetIsSelf: return Keep([&](auto& target) { return selector == (&target == &m_Owner ? 1 : 0); });
            case TargetEntityType: return Keep([&](auto& target) { return IsOfSelectedSide(target); });
            case TargetIsLocked: return Keep([&](auto& target) { return Self().CheckLocked(target.EntityId); });
            case TargetIsHero: return KeepKind<HeroEntity>([&](auto& hero) { return hero.HeroInfoId == selector; });
            case TargetHeroType:
                return KeepKind<HeroEntity>([&](auto& hero) { return ToInt(hero.HeroType()) == selector; });
            case TargetHeroGender:
                return KeepKind<HeroEntity>([&](auto& hero) { return ToInt(hero.HeroGender()) == selector; });
            case TargetIsEnemy:
                return KeepKind<EnemyEntity>([&](auto& enemy) { return enemy.Info->EnemyId == selector; });
            case TargetIsEnemyType:
                return KeepKind<EnemyEntity>(
                    [&](auto& enemy) { return EnemySystem::CheckEnemyTypeMatch(selector, enemy.Info->EnemyType); });

            // About each target's attributes and buffs.
            case TargetHpLow: return KeepHaving([&](auto& target) { return target.GetHpPercent() < value; });
            case TargetHpHigh: return KeepHaving([&](auto& target) { return target.GetHpPercent() >= value; });
            case TargetAttrGreater: return KeepHaving([&](auto& target) { return target.GetAttr(selector) >= value; });
            case TargetAttrLess: return KeepHaving([&](auto& target) { return target.GetAttr(selector) < value; });
            case TargetArmorStatus: return KeepHaving([&](auto& target) { return HasSelectedArmorStatus(target); });
            case TargetHasDeBuff: return KeepHaving([&](auto& target) { return target.CheckHasDebuff(); });
            case TargetSkillPrepare:
                return KeepHaving([&](auto& target) { return target.CheckSkillPrepare(selector); });
            case TargetInDot: return KeepHaving([&](auto& target) { return target.CheckInDot(dotType); });
            case TargetInSelfDot:
                return KeepHaving([&](auto& target) { return target.CheckInCasterDot(ownerId, dotType); });
            case TargetBuffCounting: return KeepHaving([&](auto& target) { return counting(target) >= value; });
            case TargetBuffCountingLess: return KeepHaving([&](auto& target) { return counting(target) < value; });
            case TargetDotAndControlCount:
                return KeepHaving([&](auto& target) { return LFloat(target.GetDotAndControlCount()) >= value; });
            case TargetInControl:  // A selector of 0 is no wildcard here.
                return KeepHaving(
                    [&](auto& target) { return target.CheckInControl(static_cast<ControlType>(selector)); });
        }
        return true;
    }

private:
    const CAttribute& Self() const { return m_Part.BelongAttribute(); }

    /// Keeps the targets that pass, and answers whether any did.
    template <class Test>
    bool Keep(Test passes) {
        // The list is cut even when the answer ends up false; CheckCastConditions then drops that
        // copy. A list that is empty to begin with also gives false, so these conditions fail for
        // a cast without targets.
        std::erase_if(m_Targets, [&](const BaseEntity* target) { return !passes(*target); });
        return !m_Targets.empty();
    }

    template <class Kind, class Test>
    bool KeepKind(Test passes) {
        return Keep([&](const BaseEntity& target) {
            const auto* asKind = dynamic_cast<const Kind*>(&target);
            return asKind && passes(*asKind);
        });
    }

    /// An entity without attributes fails every test of them.
    template <class Test>
    static bool Has(const BaseEntity& entity, Test passes) {
        const CAttribute* attribute = entity.GetAttribute();
        return attribute && passes(*attribute);
    }

    template <class Test>
    static bool AnyHas(const Targets& entities, Test passes) {
        return std::ranges::any_of(entities, [&](const BaseEntity* entity) { return Has(*entity, passes); });
    }

    template <class Test>
    bool KeepHaving(Test passes) {
        return Keep([&](const BaseEntity& target) { return Has(target, passes); });
    }

    /// Keeps the one target with the highest count, which must be at least 1. The later one wins a tie.
    template <class Counter>
    bool KeepHighest(Counter countOf) {
        BaseEntity* best = nullptr;
        // Starting at 1 rules out a count of 0, which targets without attributes also get. Counts
        // of 0, 2 and 2 keep the third target; counts of 0 and 0 empty the list and fail the
        // condition.
        LFloat highest(1);
        for (BaseEntity* target : m_Targets) {
            const CAttribute* attribute = target->GetAttribute();
            const LFloat count = attribute ? countOf(*attribute) : LFloat();
            if (count < highest) continue;
            highest = count;
            best = target;
        }
        m_Targets.assign(best ? 1 : 0, best);
        return best != nullptr;
    }

    bool IsOfSelectedSide(const BaseEntity& target) const {
        constexpr int Heroes = 0;
        constexpr int Enemies = 1;
        // A selector other than 0 or 1 matches no target, so the condition fails.
        return (m_Condition.Selector == Heroes && target.EntityType == EntityType::Hero) ||
               (m_Condition.Selector == Enemies && target.EntityType == EntityType::Enemy);
    }

    bool HasSelectedArmorStatus(const CAttribute& target) const {
        enum class Status { Without = 0, With = 1, WithoutOwners = 2, WithFlag = 3 };
        // Selector 2 asks about the owner's armour alone, so a target armoured by someone else
        // still passes. A selector outside 0 to 3 reaches the final return and matches nobody.
        switch (static_cast<Status>(m_Condition.Selector)) {
            case Status::Without: return !target.CheckHasArmor();
            case Status::With: return target.CheckHasArmor();
            case Status::WithoutOwners: return !target.CheckHasArmorBySource(m_Owner.EntityId);
            case Status::WithFlag: return target.CheckHasArmorBySkillFlag(m_Condition.Selector2);
        }
        return false;
    }

    bool TeamHas(int heroId) const {
        const auto heroes = m_World.HeroSystem->GetHeroes(m_Owner.PlayerId);
        return std::ranges::find(heroes, heroId, &HeroEntity::HeroInfoId) != heroes.end();
    }

    /// The selector is a hero type, or this base plus a gender; anything else counts every hero.
    int CountTeamHeroes() const {
        constexpr int GenderBase = 100;
        const int selector = m_Condition.Selector;
        const HeroSystem& heroes = *m_World.HeroSystem;
        // A selector of 102 counts the heroes of gender 2, and a selector of 3 those of type 3.
        // Zero, negative numbers and exactly 100 fit neither range and count all of the player's
        // heroes, so a hero type has to stay below 100.
        if (selector > GenderBase) {
            return heroes.GetHeroCountByGender(m_Owner.PlayerId, static_cast<HeroGender>(selector - GenderBase));
        }
        if (selector > 0 && selector < GenderBase) {
            return heroes.GetHeroCountByType(m_Owner.PlayerId, static_cast<HeroType>(selector));
        }
        return heroes.GetHeroCount(m_Owner.PlayerId);
    }

    bool EnemyExists(int enemyId) const {
        return std::ranges::any_of(m_World.GameStateService->GetEntities<EnemyEntity>(),
                                   [enemyId](const EnemyEntity* enemy) { return enemy->EnemyId == enemyId; });
    }

    bool AnyHostileInDot(DotType dotType) const {
        return AnyHas(m_Owner.GetAllHostileEntity(/*allSkiller=*/false, /*excludeSkillBall=*/false),
                      [dotType](const CAttribute& hostile) { return hostile.CheckInDot(dotType); });
    }

    /// Always player 0, whoever owns the skill.
    template <class Compare>
    bool FirstPlayerXIs(Compare compare) const {
        const GamePlayer* player = m_World.HeroSystem->GetPlayer(0);
        // Without a player 0 both the less and the greater test fail, so one is not the exact
        // opposite of the other.
        return player && compare(player->Transform.Pos.x, m_Condition.Value);
    }

    template <class Compare>
    bool AnyTeammateDistanceIs(Compare compare) const {
        const GamePlayer* own = m_World.HeroSystem->GetPlayer(m_Owner.PlayerId);
        if (!own) return false;
        // One living teammate at a fitting distance is enough. The owner's own player is skipped
        // because its distance of 0 would satisfy the less test for any value of 0 or more. With
        // no other living teammate both distance tests fail.
        return std::ranges::any_of(
            m_World.HeroSystem->GetPlayersByTeam(m_Owner.EntityTeam), [&](const GamePlayer* other) {
                if (other == own || other->IsDead) return false;
                return compare((other->Transform.Pos - own->Transform.Pos).magnitude(), m_Condition.Value);
            });
    }

    const SkillPart& m_Part;
    const BaseEntity& m_Owner;
    WorldSystem& m_World;
    const SkillCastCondition& m_Condition;
    int m_CustomVal;
    Targets& m_Targets;
};

void RemoveDuplicates(Targets& targets) {
    // The copy is needed because the list is cleared and refilled from it. The first occurrence of
    // each target stays, so the order is kept.
    const auto all = Snapshot(targets);
    targets.clear();
    for (BaseEntity* target : all) {
        if (!Contains(targets, target)) targets.push_back(target);
    }
}

void Intersect(Targets& targets, const Targets& others) {
    std::erase_if(targets, [&](const BaseEntity* target) { return !Contains(others, target); });
    RemoveDuplicates(targets);
}

void Unite(Targets& targets, const Targets& others) {
    targets.insert(targets.end(), others.begin(), others.end());
    RemoveDuplicates(targets);
}

}  // namespace

// Joins the conditions of a part into one verdict and one target list. Each condition sees a fresh
// copy of the original targets, not what an earlier one left. Under All, with targets A, B and C,
// a highest-count condition that keeps A and an hp condition that keeps B and C intersect to
// nothing; the answer is then still true, with an empty list.
bool CheckCastConditions(const SkillPart& part, int customVal, Targets& targets) {
    const SkillConditionLogic logic = part.PartInfo->ConditionLogic;
    if (logic != SkillConditionLogic::All && logic != SkillConditionLogic::Anyone) {
        // Logic None passes with the targets untouched, and a value outside the three known ones
        // refuses the cast.
        return logic == SkillConditionLogic::None;
    }
    const bool needsAll = logic == SkillConditionLogic::All;

    // All stops at the first failure and Anyone never stops, which decides how many rolls are drawn.
    ScratchList<BaseEntity*> combined;
    // Tells an empty combination from one not yet begun. Once an intersection has come to nothing,
    // a test for an empty list would take the next kept list as the first and bring dropped
    // targets back.
    bool anyPassed = false;
    for (const SkillCastCondition& condition : part.PartInfo->CastConditionList) {
        auto kept = Snapshot(targets);
        if (!ConditionCheck(part, condition, customVal, kept).CheckCastCondition()) {
            // Nothing has been written to targets yet, so a refused cast leaves the caller's list
            // as it was.
            if (needsAll) return false;
            continue;
        }
        if (!anyPassed) {
            combined.Append(kept);
        } else if (needsAll) {
            Intersect(combined, kept);
        } else {
            // Under Anyone, a passed condition about the owner or the world adds the whole list:
            // with targets A and B, SelfHpHigh together with a TargetIsHero that keeps A gives A
            // and B.
            Unite(combined, kept);
        }
        anyPassed = true;
    }

    if (anyPassed) targets.assign(combined.begin(), combined.end());
    // With an empty condition list, All passes with the targets untouched and Anyone fails.
    return anyPassed || needsAll;
}

}  // namespace tavro
