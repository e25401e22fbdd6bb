// The extra rules that players bring into a level.

#include <algorithm>

#include "core/checked.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/level_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

/// The selectors of an `AddSkill` rule. For an enemy, the selector is an enemy-type selector instead.
enum SkillSelector : int {
    // Shares its number with `HeroTypeBase` without a clash, because a group leaves out its base.
    EveryHero = 100,
    HeroTypeBase = 100,    ///< Plus a `HeroType` from 1 to 99.
    HeroGenderBase = 300,  ///< Plus a `HeroGender` from 1 to 99.
    MainHero = 401,
    OtherHeroes = 402,
    AssistCaster = 1001,
};

// For example, 102 picks heroes of type 2, 303 those of gender 3, and 100 falls in neither group
// and picks everyone. A selector that fits nothing picks nobody.
bool SelectsHero(int selector, const HeroEntity& hero) {
    const auto isInGroup = [selector](int base) { return selector > base && selector < base + 100; };
    if (isInGroup(HeroTypeBase)) return selector - HeroTypeBase == ToInt(hero.HeroType());
    if (isInGroup(HeroGenderBase)) return selector - HeroGenderBase == ToInt(hero.HeroGender());
    return selector == EveryHero || selector == (hero.HeroType() == HeroType::Main ? MainHero : OtherHeroes);
}

// `RuleValue1` is an exact enemy id for `AddSkillByEnemyId`, but a type selector for `AddSkill`.
bool TeachesEnemy(const FightAdditionalRule& rule, const EnemyEntity& enemy) {
    if (rule.RuleType == AdditionRuleType::AddSkillByEnemyId) return rule.RuleValue1 == enemy.EnemyId;
    return rule.RuleType == AdditionRuleType::AddSkill &&
           EnemySystem::CheckEnemyTypeMatch(rule.RuleValue1, enemy.Info->EnemyType);
}

// The entity type is checked before the cast to `HeroEntity`. Members of the team that are neither
// heroes nor assist skillers learn nothing from rules.
bool TeachesFighter(const FightAdditionalRule& rule, const HeroTeamEntity& fighter) {
    if (rule.RuleType != AdditionRuleType::AddSkill) return false;
    switch (fighter.EntityType) {
        case EntityType::Hero: return SelectsHero(rule.RuleValue1, static_cast<const HeroEntity&>(fighter));
        case EntityType::AssistSkiller: return rule.RuleValue1 == AssistCaster;
        default: return false;
    }
}

}  // namespace

// The source for rules that concern the whole level or its enemies, which belong to no player. The
// result is a view of the fight's data, not a copy, so it must not outlive that data.
std::span<const FightAdditionalRule> LevelSystem::FirstPlayerRules() const {
    const FightTeamData& team = Require(At(ConstStateService->ConstData->TeamList, 0, "TeamList"), "the first team");
    const FightPlayer& player = Require(At(team.Players, 0, "the first team's Players"), "the first player");
    return Require(player.RuleList, "the first player's RuleList");
}

// Only the rule's presence matters, not its values. Another player's rule of this type has no
// effect here.
bool LevelSystem::HasRule(AdditionRuleType type) const {
    return std::ranges::count(FirstPlayerRules(), type, &FightAdditionalRule::RuleType) > 0;
}

// Rules of the same type add up: values 20 and 30 give 50. A player without such a rule gets 0.
LFloat LevelSystem::SumRules(int playerId, AdditionRuleType type) const {
    LFloat sum;
    for (const FightAdditionalRule& rule : ConstStateService->GetRuleList(playerId)) {
        if (rule.RuleType == type) sum += rule.RuleValue1;
    }
    return sum;
}

// Enemies learn from the first player's rules, fighters from those of their own player. Each
// matching rule adds its skill, so several can apply to one entity. Other entities are left alone.
void LevelSystem::CheckRuleAddSkill(BaseEntity& entity) const {
    if (entity.EntityType == EntityType::Enemy) {
        auto& enemy = static_cast<EnemyEntity&>(entity);
        for (const FightAdditionalRule& rule : FirstPlayerRules()) {
            if (TeachesEnemy(rule, enemy)) enemy.Skiller.AddSkill(rule.RuleValue2, rule.RuleValue3);
        }
    } else if (entity.IsHeroTeamEntity()) {
        auto& fighter = static_cast<HeroTeamEntity&>(entity);
        for (const FightAdditionalRule& rule : ConstStateService->GetRuleList(fighter.PlayerId)) {
            if (TeachesFighter(rule, fighter)) fighter.Skiller.AddSkill(rule.RuleValue2, rule.RuleValue3);
        }
    }
}

// Creates one enemy for each matching rule. They carry no block index or level-part mark, unlike
// the enemies of `CreateBlockPart`.
void LevelSystem::CheckRuleExtraEnemy() const {
    for (const FightAdditionalRule& rule : FirstPlayerRules()) {
        if (rule.RuleType != AdditionRuleType::ExtraEnemy) continue;
        World->EnemySystem->CreateEnemy({.EnemyId = rule.RuleValue1, .AiTypeId = rule.RuleValue2});
    }
}

bool LevelSystem::CheckRuleNoSkillBall() const { return HasRule(AdditionRuleType::NoSkillBall); }

bool LevelSystem::CheckRuleNoAssistSkill() const { return HasRule(AdditionRuleType::NoAssistSkill); }

LFloat LevelSystem::CheckRuleAssistSkillPointRate(int playerId) const {
    // The rules hold percentages: 20 and 30 together give 0.5.
    return SumRules(playerId, AdditionRuleType::AssistSkillPointRate) / 100;
}

// The largest rule wins instead of the sum: 20 and 30 give 0.3. Starting from 0 means that a
// negative value has no effect.
LFloat LevelSystem::CheckRuleAssistSkillReturnRate(int playerId) const {
    int largest = 0;
    for (const FightAdditionalRule& rule : ConstStateService->GetRuleList(playerId)) {
        if (rule.RuleType == AdditionRuleType::AssistSkillReturnRate) largest = std::max(largest, rule.RuleValue1);
    }
    // Converted before the division, as whole numbers would turn 30 / 100 into 0.
    return LFloat(largest) / 100;
}

LFloat LevelSystem::CheckRuleStartAssistPoint(int playerId) const {
    return SumRules(playerId, AdditionRuleType::AssistSkillStartPoint);
}

int LevelSystem::CheckRuleAssistSkillMaxPoint(int playerId) const {
    // The rule values are whole numbers, so the conversion drops no fraction.
    return SumRules(playerId, AdditionRuleType::AssistSkillMaxPoint).ToInt();
}

LFloat LevelSystem::CheckRuleAssistSkillCdRate(int playerId) const {
    // Not divided by 100, unlike the point rates: a rule of 20 is returned as 20.
    return SumRules(playerId, AdditionRuleType::AssistSkillCdRate);
}

LFloat LevelSystem::CheckRuleAssistSkillMakeDamageIncrease(int playerId) const {
    return SumRules(playerId, AdditionRuleType::AssistSkillMakeDamageIncrease);
}

LFloat LevelSystem::CheckRuleAssistSkillTakeDamageDecrease(int playerId) const {
    return SumRules(playerId, AdditionRuleType::AssistSkillTakeDamageDecrease);
}

LFloat LevelSystem::CheckRuleDragonPointRate(int playerId) const {
    // A percentage, as for the assist skill: 150 gives 1.5.
    return SumRules(playerId, AdditionRuleType::DragonPointRate) / 100;
}

LFloat LevelSystem::CheckRuleDragonStartPoint(int playerId) const {
    return SumRules(playerId, AdditionRuleType::DragonStartPoint);
}

}  // namespace tavro
