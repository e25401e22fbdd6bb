#pragma once

#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ordered_map.h"
#include "core/ordered_set.h"
#include "fight/framework/base_service.h"
#include "fight/framework/entity_memory.h"
#include "fight/framework/ordered_list.h"
#include "fight/framework/snapshot.h"

namespace tavro {

class AssistSkillerEntity;
class BackgroundEntity;
class BaseEntity;
class BulletBoxEntity;
class BulletEntity;
class CameraEntity;
class DragonEntity;
class EnemyEntity;
class GamePlayer;
class HeroEntity;
class LevelScan;
class PropEntity;
class SkillResultEntity;
class WingmanEntity;
struct BaseInfo;
struct FightHeroData;

/// The store of a fight's entities, and of what the level scan found.
class IGameStateService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IGameStateService";

    // Each makes an entity with its id, world and tuning, wakes it and files it. The caller then fills and starts it.
    virtual GamePlayer& CreatePlayer() = 0;
    virtual BackgroundEntity& CreateBackground() = 0;
    virtual HeroEntity& CreateHero() = 0;
    virtual EnemyEntity& CreateEnemy() = 0;
    virtual BulletBoxEntity& CreateBulletBox() = 0;
    virtual BulletEntity& CreateBullet() = 0;
    virtual PropEntity& CreateProp() = 0;
    virtual CameraEntity& CreateCamera() = 0;
    virtual SkillResultEntity& CreateSkillResult() = 0;
    virtual AssistSkillerEntity& CreateAssistSkiller() = 0;
    virtual DragonEntity& CreateDragon() = 0;
    virtual WingmanEntity& CreateWingman() = 0;

    /// The live entity with that id, or null.
    virtual BaseEntity* GetEntity(int32_t id) const = 0;

    /// The live entities of one class in creation order: the store's own list, which changes as they come and go.
    template <class T>
    const OrderedList<T>& GetEntities() const {
        return std::get<OrderedList<T>>(m_Type2Entities);
    }
    const OrderedList<GamePlayer>& GetGamePlayers() const { return GetEntities<GamePlayer>(); }

    /// Takes the entity out of the lists, but does not free it. Harmless the second time.
    virtual void DestroyEntity(BaseEntity& entity) = 0;
    /// Frees the destroyed entities that no `Ref` points at. Only between ticks.
    virtual void FreeDestroyedEntities() = 0;
    /// Destroys every live entity.
    virtual void Reset() = 0;

    /// The assist heroes that have joined, by assist id.
    virtual const OrderedMap<int32_t, std::shared_ptr<FightHeroData>>& GetAssistHeroDic() const = 0;
    virtual void AddAssistHero(int32_t assistId, std::shared_ptr<FightHeroData> fightHeroData) = 0;

    /// Walks every row that the fight can reach, asking for those that are not loaded, and fills the sets below.
    virtual void CheckLevel() = 0;
    /// The rows that the scan reached, in the order it reached them.
    virtual std::vector<std::shared_ptr<const BaseInfo>> GetAllInfoList() const = 0;
    /// Forgets what the scan has walked and asked for; the list of rows stays.
    virtual void ClearStateSet() = 0;

    int32_t Hash = 0;  ///< The state hash of the last traced tick.

    // What the presentation preloads.
    OrderedSet<std::pair<int32_t, int32_t>> EnemySet;  ///< Pairs of enemy id and AI type id.
    std::vector<std::shared_ptr<FightHeroData>> HeroTeamASet;
    std::vector<std::shared_ptr<FightHeroData>> HeroTeamBSet;
    OrderedSet<int32_t> BulletSetNormal;       ///< Needed from the start.
    OrderedSet<int32_t> BulletSetDelayNormal;  ///< Needed later on.
    OrderedSet<int32_t> BulletSetMy;           ///< Of the local player's heroes.
    OrderedSet<int32_t> BulletSetTeam;         ///< Of the other heroes of the first team.

protected:
    template <class... Kinds>
    using ListsOf = std::tuple<OrderedList<Kinds>...>;

    ListsOf<GamePlayer, BackgroundEntity, HeroEntity, EnemyEntity, BulletBoxEntity, BulletEntity, PropEntity,
            CameraEntity, SkillResultEntity, AssistSkillerEntity, DragonEntity, WingmanEntity>
        m_Type2Entities;
};

class GameStateService final : public BaseService, public IGameStateService {
public:
    GameStateService();
    ~GameStateService() override;

    std::string_view ClassName() const override { return "GameStateService"; }
    int32_t GetHash(int32_t& idx) const override;
    void DumpStr(std::string& text, std::string_view prefix) const override;

    GamePlayer& CreatePlayer() override;
    BackgroundEntity& CreateBackground() override;
    HeroEntity& CreateHero() override;
    EnemyEntity& CreateEnemy() override;
    BulletBoxEntity& CreateBulletBox() override;
    BulletEntity& CreateBullet() override;
    PropEntity& CreateProp() override;
    CameraEntity& CreateCamera() override;
    SkillResultEntity& CreateSkillResult() override;
    AssistSkillerEntity& CreateAssistSkiller() override;
    DragonEntity& CreateDragon() override;
    WingmanEntity& CreateWingman() override;

    BaseEntity* GetEntity(int32_t id) const override;
    void DestroyEntity(BaseEntity& entity) override;
    void FreeDestroyedEntities() override;
    void Reset() override;

    const OrderedMap<int32_t, std::shared_ptr<FightHeroData>>& GetAssistHeroDic() const override {
        return m_AssistHeroDic;
    }
    void AddAssistHero(int32_t assistId, std::shared_ptr<FightHeroData> fightHeroData) override;

    void CheckLevel() override;
    std::vector<std::shared_ptr<const BaseInfo>> GetAllInfoList() const override;
    void ClearStateSet() override;

    /// How many entities are destroyed but not yet freed.
    size_t UnfreedCount() const { return m_Destroyed.size(); }

private:
    template <class T>
    T& Create();
    size_t TakeSlot();

    EntityMemory m_Memory;  ///< Outlives every entity, since it is destroyed after them.
    /// The live entities. A freed slot is the next to be filled, and `Reset` goes in slot order.
    std::vector<EntityMemory::Owner> m_Slots;
    std::vector<size_t> m_FreeSlots;
    std::unordered_map<int32_t, BaseEntity*> m_Id2Entities;  ///< Never walked.
    std::vector<EntityMemory::Owner> m_Destroyed;
    size_t m_NextSweepAt = 0;  ///< The size of `m_Destroyed` at which it is worth looking through again.

    OrderedMap<int32_t, std::shared_ptr<FightHeroData>> m_AssistHeroDic;
    std::shared_ptr<LevelScan> m_Scan;  ///< Shared so that a row arriving after the fight finds it gone.
};

}  // namespace tavro
