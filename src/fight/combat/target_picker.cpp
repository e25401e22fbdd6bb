// Whom a cast acts on. A new kind of picker gets a case in Picker::Pick.

#include "fight/combat/target_picker.h"

#include <algorithm>

#include "core/checked.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/components/c_attribute.h"
#include "fight/entities/components/c_bounding_box.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/hero_system.h"

namespace tavro {
namespace {

// Serves the helpers that demand a filter when no entity is to be left out.
constexpr auto Everyone = [](const BaseEntity&) { return true; };

/// One run of a part's picker, which appends to an empty list.
class Picker {
public:
    // The owner must already belong to a world, since the constructor dereferences `owner.World`.
    Picker(BaseEntity& owner, const SkillPartInfo& part, std::vector<BaseEntity*>& targets)
        : m_Owner(owner), m_World(*owner.World), m_Part(part), m_Targets(targets) {}

    // Sends the part to the helper for its picker type. `PickerSelector` changes its meaning with
    // the case: a hero type, a gender, an attribute code, an enemy id, a team or a flag. Only
    // `FromTrigger` reads `eventTargets`.
    void Pick(EventTargets eventTargets) {
        const int selector = m_Part.PickerSelector;

        using enum SkillPickerType;
        // There is no default, so a type without a case adds nothing and the list stays empty.
        switch (m_Part.PickerType) {
            case Self: return Add(&m_Owner);
            case Bullet: return;  // Its bullets find the targets.
            case FromTrigger: return AddByIds(eventTargets.Ids());

            case AllHero: return AddOwnHeroes(Everyone);
            case HeroType:
                return AddOwnHeroes([&](const HeroEntity& hero) { return ToInt(hero.HeroType()) == selector; });
            case HeroGender:
                return AddOwnHeroes([&](const HeroEntity& hero) { return ToInt(hero.HeroGender()) == selector; });
            case HpMinHero: return PickWeakestHeroes();
            case HeroAttr: return PickHeroesByAttribute();
            case HeroRandom: return PickRandomHeroes();
            // Unlike `AllHero`, this is not narrowed to the owner's player and does not honour
            // `PickerExcludeSelf`.
            case AllHeroEntity: return AddAll(m_World.GameStateService->GetEntities<HeroEntity>(), Everyone);
            case AssistSkiller: return PickAssistSkillers();
            case Dragon: return PickDragon();

            case AllEnemy: return PickEnemiesByType();
            case EnemyById: return PickEnemiesById();
            case ParentEnemy: return PickParentEnemy();
            case SubEnemy: return PickSubEnemies();

            case AllHostile: return AddHostiles(/*excludeSkillBall=*/true, /*includeIgnored=*/selector != 0);
            case HostileAttr: return PickHostilesByAttribute();
            case HostileHeroByPos: return PickOppositeHeroes();
        }
    }

private:
    // Dropping null here lets callers pass the result of a lookup straight in.
    void Add(BaseEntity* entity) {
        if (entity) m_Targets.push_back(entity);
    }

    // Appends in the order of the range. Taking `&*entity` turns raw pointers and smart handles
    // alike into a plain pointer, but the entries themselves must not be null.
    template <class Range, class Filter>
    void AddAll(const Range& entities, Filter passes) {
        for (const auto& entity : entities) {
            if (passes(*entity)) m_Targets.push_back(&*entity);
        }
    }

    // An id that resolves to null is skipped, and an id given twice is added twice.
    void AddByIds(std::span<const int> ids) {
        for (const int id : ids) Add(m_World.GameStateService->GetEntity(id));
    }

    template <class Filter>
    void AddOwnHeroes(Filter passes) {
        AddAll(m_World.HeroSystem->GetHeroes(m_Owner.PlayerId), [&](const HeroEntity& hero) {
            // The owner is left out before any ranking or draw, so it uses up no place: if it is
            // the weakest hero and two are wanted, the next two weakest are kept.
            const bool isExcluded = m_Part.PickerExcludeSelf && &hero == &m_Owner;
            return !isExcluded && passes(hero);
        });
    }

    template <class Filter>
    void AddEnemies(bool includeIgnored, Filter passes) {
        AddAll(m_World.GameStateService->GetEntities<EnemyEntity>(),
               [&](const EnemyEntity& enemy) { return (includeIgnored || !enemy.IsBeIgnored()) && passes(enemy); });
    }

    // `excludeSkillBall` is applied by the owner's own query, while the ignored flag is tested
    // here on what that returns.
    void AddHostiles(bool excludeSkillBall, bool includeIgnored) {
        AddAll(m_Owner.GetAllHostileEntity(/*allSkiller=*/false, excludeSkillBall),
               [&](const BaseEntity& hostile) { return includeIgnored || !hostile.IsBeIgnored(); });
    }

    /// Keeps the first PickerParam targets by `key`, ties in their present order. A count of 2.5 keeps three.
    ///
    /// Only those kept are put in order, by their place as well as their key, which keeps what a stable sort of all of
    /// them would: a hero's cast may weigh every hero of its side, and a full sort of them each time would cost more.
    template <class Key>
    void KeepFirstBy(Key key, bool ascending) {
        // `Place` is the target's index in `m_Targets` before ranking, kept to settle ties.
        struct Ranked {
            LFloat Value;
            size_t Place;
            BaseEntity* Target;
        };
        ScratchList<Ranked> ranking;
        for (BaseEntity* target : m_Targets) {
            // The key is read once per target, so the sort compares stored values and does not go
            // back to the attributes.
            const LFloat value = key(Require(target->GetAttribute(), "the attributes of a ranked target"));
            ranking.push_back({value, ranking.size(), target});
        }
        // Zero or a negative `PickerParam` keeps none, and one beyond the list stops at its size,
        // so the sort's middle iterator cannot pass the end.
        size_t kept = 0;
        while (kept < ranking.size() && LFloat(static_cast<int32_t>(kept)) < m_Part.PickerParam) ++kept;
        // A partial sort is not stable by itself, so equal values need `Place` to give the same
        // order every time. With values 40, 70, 40, ascending and two kept, the result is place 0,
        // then place 2.
        std::ranges::partial_sort(ranking, ranking.begin() + static_cast<std::ptrdiff_t>(kept),
                                  [ascending](const Ranked& a, const Ranked& b) {
                                      if (a.Value != b.Value) return ascending ? a.Value < b.Value : a.Value > b.Value;
                                      return a.Place < b.Place;
                                  });

        // The list can be emptied now because `ranking` holds its own copies of the pointers.
        m_Targets.clear();
        for (size_t i = 0; i < kept; ++i) m_Targets.push_back(ranking[i].Target);
    }

    // The first selector is the attribute code. A second selector of 1 keeps the lowest values;
    // any other number keeps the highest.
    void KeepFirstByAttribute() {
        const int attrCode = m_Part.PickerSelector;
        const bool ascending = m_Part.PickerSelector2 == 1;
        KeepFirstBy([attrCode](const CAttribute& attribute) { return attribute.GetAttr(attrCode); }, ascending);
    }

    // Ranks by the share of hit points left, not the amount: 300 of 1000 goes before 200 of 400.
    void PickWeakestHeroes() {
        AddOwnHeroes(Everyone);
        KeepFirstBy([](const CAttribute& attribute) { return attribute.GetHpPercent(); }, /*ascending=*/true);
    }

    void PickHeroesByAttribute() {
        AddOwnHeroes(Everyone);
        KeepFirstByAttribute();
    }

    // Skill balls stay in, unlike in `AllHostile`, and ignored hostiles are always left out: both
    // selectors are taken by the ranking, so none is free to let them in.
    void PickHostilesByAttribute() {
        AddHostiles(/*excludeSkillBall=*/false, /*includeIgnored=*/false);
        KeepFirstByAttribute();
    }

    void PickRandomHeroes() {
        AddOwnHeroes(Everyone);
        KeepRandom(m_Targets, m_Part.PickerParam, *m_World.RandomService);
        // What is drawn is a formation slot: of two heroes that share one, the first is taken.
        for (BaseEntity*& target : m_Targets) {
            // The cast relies on the list holding only what `AddOwnHeroes` put there. `target` is
            // a reference to the pointer, so the assignment replaces the entry in the list itself.
            target = m_World.HeroSystem->GetHeroByIndex(m_Owner.PlayerId, static_cast<HeroEntity*>(target)->HeroIndex);
        }
    }

    void PickAssistSkillers() {
        constexpr int OwnTeam = 0;
        constexpr int HostileTeam = 1;

        // A selector other than 0 or 1 leaves team A, whichever side the owner is on.
        EntityTeam team = EntityTeam::A;
        if (m_Part.PickerSelector == OwnTeam) team = m_Owner.EntityTeam;
        if (m_Part.PickerSelector == HostileTeam) team = m_Owner.GetHostileTeam();
        AddAll(m_World.HeroSystem->GetAssistSkillerByTeam(team), Everyone);
    }

    // An owner outside the hero team, a missing player or a null dragon all leave the list empty.
    void PickDragon() {
        if (!m_Owner.IsHeroTeamEntity()) return;
        if (GamePlayer* player = m_World.HeroSystem->GetPlayer(m_Owner.PlayerId)) Add(player->Dragon);
    }

    // Matches by formation slot: a hero at index 2 gets each hero at index 2 that the query
    // returns for the hostile team. An owner that is not a hero picks nothing.
    void PickOppositeHeroes() {
        const auto* owner = dynamic_cast<const HeroEntity*>(&m_Owner);
        if (!owner) return;
        AddAll(m_World.HeroSystem->GetHeroesByTeam(owner->GetHostileTeam(), /*hostile=*/false),
               [owner](const HeroEntity& hero) { return hero.HeroIndex == owner->HeroIndex; });
    }

    // The first selector is the flag that lets ignored enemies in and the second is the type,
    // where 0 accepts every type without asking `CheckEnemyTypeMatch`.
    void PickEnemiesByType() {
        const bool includeIgnored = m_Part.PickerSelector != 0;
        const int typeFilter = m_Part.PickerSelector2;
        AddEnemies(includeIgnored, [typeFilter](const EnemyEntity& enemy) {
            return typeFilter == 0 || EnemySystem::CheckEnemyTypeMatch(typeFilter, enemy.Info->EnemyType);
        });
    }

    // The selectors swap roles compared with `PickEnemiesByType`: the id comes first, the flag
    // second. Several enemies may share an id, and all of them are added.
    void PickEnemiesById() {
        const int enemyId = m_Part.PickerSelector;
        const bool includeIgnored = m_Part.PickerSelector2 != 0;
        AddEnemies(includeIgnored, [enemyId](const EnemyEntity& enemy) { return enemy.Info->EnemyId == enemyId; });
    }

    void PickParentEnemy() {
        const auto* owner = dynamic_cast<const EnemyEntity*>(&m_Owner);
        if (owner && owner->IsSubEnemy) Add(owner->ParentEnemy);
    }

    // Takes the whole list, ignored enemies included, but not the owner itself.
    void PickSubEnemies() {
        if (const auto* owner = dynamic_cast<const EnemyEntity*>(&m_Owner)) AddAll(owner->SubEnemyList, Everyone);
    }

    BaseEntity& m_Owner;
    WorldSystem& m_World;
    const SkillPartInfo& m_Part;
    // The caller's list, filled in place; its pointers do not own the entities.
    std::vector<BaseEntity*>& m_Targets;
};

}  // namespace

void StartPick(BaseEntity& owner, const SkillPartInfo& part, EventTargets eventTargets,
               std::vector<BaseEntity*>& targets) {
    // Callers may reuse one list between casts. Without this, a case that returns early would
    // leave the previous targets in it.
    targets.clear();
    Picker(owner, part, targets).Pick(eventTargets);
}

// A fractional count rounds up, as in `KeepFirstBy`: 1.5 draws two. A count beyond the list
// returns all of it in a drawn order.
void KeepRandom(std::vector<BaseEntity*>& targets, LFloat count, IRandomService& random) {
    // The draw works on a copy, because `targets` is emptied and refilled as the result.
    auto pool = Snapshot(targets);
    targets.clear();
    while (!pool.empty() && LFloat(Count(targets)) < count) {
        const auto drawn = pool.begin() + random.Range(0, Count(pool));
        targets.push_back(*drawn);
        // Erasing prevents a second draw of the same entry and keeps the rest in order. Swapping
        // in the last entry would change which target a given random number selects.
        pool.erase(drawn);
    }
}

LVector2 BodyCenter(const BaseEntity& entity) {
    const CBoundingBox* boxes = entity.GetBoundingBox();
    // The box centre is an offset from the entity's position, hence the sum.
    return boxes ? entity.Transform.Pos + boxes->FirstBoxCenter() : entity.Transform.Pos;
}

}  // namespace tavro
