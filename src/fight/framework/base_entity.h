#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fight/entities/components/c_transform2d.h"
#include "fight/framework/component.h"
#include "fight/framework/ordered_list.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "fight/framework/ref.h"
#include "fight/framework/snapshot.h"
#include "fight/framework/state_fields.h"
#include "math/lvector2.h"

namespace tavro {

class CAttribute;
class CBoundingBox;
class CMover;
class CSkiller;
class EnergyBuff;
class IEntityView;
class WorldSystem;
struct FightConfig;

class BaseLifeCycle {
public:
    virtual ~BaseLifeCycle() = default;

    virtual void DoAwake() {}
    virtual void DoStart() {}
    virtual void DoUpdate(LFloat /*deltaTime*/) {}
    virtual void DoDestroy() {}
};

/// Any actor of a fight. The store (`IGameStateService`) makes and owns it.
///
/// Destroying an entity only takes it out of the store's lists. It is freed between two ticks, once no `Ref` points at
/// it, or else with the fight. A destructor must therefore not reach for anything outside its own object.
class BaseEntity : public BaseLifeCycle, public HashedState<BaseEntity> {
public:
    BaseEntity() = default;
    BaseEntity(const BaseEntity&) = delete;
    BaseEntity& operator=(const BaseEntity&) = delete;

    /// Asks for the view and starts the components, so an override registers them first.
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    void DoDestroy() override;
    virtual void DoDie() { DoDestroy(); }

    virtual bool ShowEmitNumber() const { return true; }
    virtual std::string Name() const { return {}; }
    virtual int32_t InfoId() const { return 0; }
    /// Whether skills pass over this entity when they pick targets.
    virtual bool IsBeIgnored() const { return true; }
    virtual void TakeWeakPointBreak() { WeakPointBreak = true; }
    virtual bool IsBossEnemy() const { return false; }
    virtual bool AlwaysUpdateSkill() const { return false; }
    /// The fields of the state hash and dump.
    virtual void ListState(StateFields& /*fields*/) const {}

    /// Components run in the order they were registered. The entity does not take them over: they are its members.
    void RegisterComponent(Component& component);
    void RegisterComponent(CAttribute& component);
    void RegisterComponent(CSkiller& component);
    void RegisterComponent(CMover& component);
    void RegisterComponent(CBoundingBox& component);
    void UnregisterComponent(Component& component);
    std::span<Component* const> AllComponents() const { return {m_Components.data(), m_ComponentCount}; }

    // The registered component of each kind, or null.
    virtual CAttribute* GetAttribute() const { return m_CachedAttribute; }
    CSkiller* GetSkiller() const { return m_CachedSkiller; }
    CMover* GetMover() const { return m_CachedMover; }
    CBoundingBox* GetBoundingBox() const { return m_CachedBoundingBox; }

    /// A hero, assist-skill caster, dragon or wingman; a player ship is none.
    bool IsHeroTeamEntity() const;
    /// A skill ball or a contested prop: an enemy that is shot at only to be collected.
    bool IsPickUpEnemy() const;
    tavro::EntityTeam GetHostileTeam() const { return GetHostileTeam(EntityTeam); }
    /// An entity of no team is hostile to team A.
    static tavro::EntityTeam GetHostileTeam(tavro::EntityTeam team) {
        return team == EntityTeam::A ? EntityTeam::B : EntityTeam::A;
    }

    /// Whether there is anything to fight at all; no distance is tested.
    bool CheckEnemyInRange() const;
    /// Dead and ignored entities are included. `allSkiller` adds the assist-skill casters.
    ScratchList<BaseEntity*> GetAllHostileEntity(bool allSkiller, bool excludeSkillBall) const;
    ScratchList<BaseEntity*> GetAllFriendlyEntity(bool allSkiller, bool excludeSkillBall) const;

    /// For `Ref`.
    Pin TakePin() const { return m_Pin; }

    int32_t EntityId = 0;
    tavro::EntityType EntityType = EntityType::UnDefined;
    tavro::EntityTeam EntityTeam = EntityTeam::None;
    bool HasView = false;  ///< Asks for a view when it starts.
    bool IsDead = false;
    bool IsDestroyed = false;
    bool ReceiveForceAttack = false;
    CTransform2D Transform;
    WorldSystem* World = nullptr;
    const tavro::FightConfig* FightConfig = nullptr;
    std::string PrefabName;
    int32_t PlayerId = 0;
    int32_t BeIgnoreFromSkill = 0;  ///< A counter; above 0, skills pass over the entity.
    LFloat WeakPointHp;             ///< Carried over from one weak-point bullet to the next.
    bool WeakPointBreak = false;
    bool IsViewActive = true;
    int32_t StatisticId = 0;            ///< The id under which the statistics count this entity.
    IEntityView* EntityView = nullptr;  ///< Set and cleared by the presentation.
    std::shared_ptr<tavro::EnergyBuff> EnergyBuff;
    LVector2 ReleaseBulletSkew;  ///< From the position to where its skills release bullets.

private:
    friend class GameStateService;

    static constexpr size_t MaxComponents = 6;

    /// Where the store keeps the entity.
    struct Filing {
        OrderedListBase* List = nullptr;       ///< Null for an entity that the store did not make.
        ListTicket Ticket = ListTicket::None;  ///< None once destroyed.
        size_t Slot = 0;
    };

    std::array<Component*, MaxComponents> m_Components{};
    size_t m_ComponentCount = 0;
    CAttribute* m_CachedAttribute = nullptr;
    CSkiller* m_CachedSkiller = nullptr;
    CMover* m_CachedMover = nullptr;
    CBoundingBox* m_CachedBoundingBox = nullptr;
    Pin m_Pin = Pin::Create();
    Filing m_Filing;
};

/// Holds `entity`, and the memory of its whole fight, for as long as the result lives.
std::shared_ptr<void> KeepAlive(BaseEntity& entity);

/// A pointer for what leaves the fight: a view, a queued event, a script. What the fight itself owns, its services
/// included, must hold a `Ref` instead, or the fight would keep itself alive.
template <class T>
std::shared_ptr<T> ShareEntity(T* entity) {
    return entity ? std::shared_ptr<T>(KeepAlive(*entity), entity) : nullptr;
}

}  // namespace tavro
