/*
 * Creates, finds and destroys the fight's entities, and hashes and dumps their state. `Create`
 * makes an entity in `m_Memory`, wakes it and files it in three places: a slot that owns it, the
 * list of its class and the map by id. `DestroyEntity` takes it out of all three but only moves
 * its owner to `m_Destroyed`, so references to it hold until `FreeDestroyedEntities` sweeps. Calls
 * about the level scan go straight to `m_Scan`.
 */
#include "fight/framework/services/game_state_service.h"

#include "core/error.h"
#include "core/log.h"
#include "fight/combat/skill_result_entity.h"
#include "fight/entities/assist_skiller_entity.h"
#include "fight/entities/background_entity.h"
#include "fight/entities/bullet_box_entity.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/camera_entity.h"
#include "fight/entities/dragon_entity.h"
#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/entities/prop_entity.h"
#include "fight/entities/wingman_entity.h"
#include "fight/framework/level_scan.h"
#include "fight/framework/services.h"

namespace tavro {
namespace {

/// Far above any real fight. Bullets or enemies that breed without end reach it long before memory runs out.
constexpr size_t MaxLiveEntities = 100'000;

// Names the class for error messages. The two explicit cases are those that do not follow the
// pattern of type name plus "Entity".
std::string ClassNameOf(const BaseEntity& entity) {
    switch (entity.EntityType) {
        case EntityType::UnDefined: return "BaseEntity";
        case EntityType::Player: return "GamePlayer";
        default: return Format("{0}Entity", entity.EntityType);
    }
}

/// Dragons and wingmen are left out, and must stay out: peers compare the hash.
void ListEntities(const IGameStateService& store, StateFields& fields) {
    // The hash and the dump both go through here, so they take these lists in the same order.
    fields.AddList("GetGamePlayers", store.GetEntities<GamePlayer>());
    fields.AddList("GetBackgroundEntity", store.GetEntities<BackgroundEntity>());
    fields.AddList("GetHeroEntity", store.GetEntities<HeroEntity>());
    fields.AddList("GetEnemyEntity", store.GetEntities<EnemyEntity>());
    fields.AddList("GetBulletBoxEntity", store.GetEntities<BulletBoxEntity>());
    fields.AddList("GetBulletEntity", store.GetEntities<BulletEntity>());
    fields.AddList("GetPropEntity", store.GetEntities<PropEntity>());
    fields.AddList("GetCameraEntity", store.GetEntities<CameraEntity>());
    fields.AddList("GetSkillResultEntity", store.GetEntities<SkillResultEntity>());
}

}  // namespace

GameStateService::GameStateService() : m_Scan(std::make_shared<LevelScan>(*this)) {}

GameStateService::~GameStateService() = default;

// The entity is filed only once `DoAwake` returns, so while it wakes, neither `GetEntity` nor the
// list of its class has it. If `DoAwake` throws, `owner` frees the entity and nothing needs
// unfiling, though its id is spent. `T` must be among the kinds of `m_Type2Entities`, or
// `std::get` does not compile.
template <class T>
T& GameStateService::Create() {
    // Slots that are not free hold live entities: 10 slots with 3 free make 7. Destroyed entities
    // that wait to be freed do not count.
    if (m_Slots.size() - m_FreeSlots.size() >= MaxLiveEntities) {
        throw InvalidOperationError("the fight has more than {0} live entities", MaxLiveEntities);
    }
    auto owner = m_Memory.Make<T>();
    T& entity = *owner;
    entity.EntityId = IdService->GenId();
    entity.World = SimulatorService->World;
    entity.FightConfig = &GameConfigService->GetFightConfig();
    entity.DoAwake();

    auto& list = std::get<OrderedList<T>>(m_Type2Entities);
    const size_t slot = TakeSlot();
    m_Slots[slot] = std::move(owner);
    // With these three, `DestroyEntity` can unfile the entity through a `BaseEntity&`, without
    // knowing its class.
    entity.m_Filing = {.List = &list, .Ticket = list.Add(entity), .Slot = slot};
    m_Id2Entities[entity.EntityId] = &entity;
    return entity;
}

// Takes the slot freed last: once 2 and then 5 are freed, the next two entities get 5 and then 2.
// The caller must fill the slot, since an empty one that is not in `m_FreeSlots` counts as live.
size_t GameStateService::TakeSlot() {
    if (m_FreeSlots.empty()) {
        m_Slots.emplace_back();
        return m_Slots.size() - 1;
    }
    const size_t slot = m_FreeSlots.back();
    m_FreeSlots.pop_back();
    return slot;
}

GamePlayer& GameStateService::CreatePlayer() { return Create<GamePlayer>(); }
BackgroundEntity& GameStateService::CreateBackground() { return Create<BackgroundEntity>(); }
HeroEntity& GameStateService::CreateHero() { return Create<HeroEntity>(); }
EnemyEntity& GameStateService::CreateEnemy() { return Create<EnemyEntity>(); }
BulletBoxEntity& GameStateService::CreateBulletBox() { return Create<BulletBoxEntity>(); }
BulletEntity& GameStateService::CreateBullet() { return Create<BulletEntity>(); }
PropEntity& GameStateService::CreateProp() { return Create<PropEntity>(); }
CameraEntity& GameStateService::CreateCamera() { return Create<CameraEntity>(); }
SkillResultEntity& GameStateService::CreateSkillResult() { return Create<SkillResultEntity>(); }
AssistSkillerEntity& GameStateService::CreateAssistSkiller() { return Create<AssistSkillerEntity>(); }
DragonEntity& GameStateService::CreateDragon() { return Create<DragonEntity>(); }
WingmanEntity& GameStateService::CreateWingman() { return Create<WingmanEntity>(); }

BaseEntity* GameStateService::GetEntity(int32_t id) const {
    const auto found = m_Id2Entities.find(id);
    return found == m_Id2Entities.end() ? nullptr : found->second;
}

void GameStateService::DestroyEntity(BaseEntity& entity) {
    BaseEntity::Filing& filing = entity.m_Filing;
    // No list means that the entity was never filed, as when it is destroyed from within its own
    // `DoAwake`.
    if (!filing.List) {
        return DebugService::LogError("Try remove a deleted Entity{0}", QualifiedName(ClassNameOf(entity)));
    }
    // The list stays set after the first call, so a spent ticket marks a repeat, which passes
    // without a log entry.
    if (filing.Ticket == ListTicket::None) return;

    filing.List->Remove(std::exchange(filing.Ticket, ListTicket::None));
    m_Id2Entities.erase(entity.EntityId);
    // Moving the owner out empties the slot, which is how `Reset` knows to skip it.
    m_Destroyed.push_back(std::move(m_Slots[filing.Slot]));
    m_FreeSlots.push_back(filing.Slot);
}

void GameStateService::FreeDestroyedEntities() {
    if (m_Destroyed.size() < m_NextSweepAt) return;
    std::erase_if(m_Destroyed, [](const auto& entity) { return !entity->m_Pin.IsShared(); });

    // Entities that pin each other stay to the end of the fight. Once there are many, waiting for as many new ones
    // keeps a long fight from looking at them all in every tick.
    constexpr size_t cheapToSweep = 256;
    // If 300 are left, calls do nothing until 600 have gathered. If 256 or fewer are left, the
    // next call sweeps again.
    m_NextSweepAt = m_Destroyed.size() <= cheapToSweep ? 0 : m_Destroyed.size() * 2;
}

void GameStateService::Reset() {
    // `DoDestroy` may change `m_Slots`, so the loop below runs over a copy. Its pointers stay good
    // because destroyed entities are not freed here. The assist heroes and the results of the scan
    // are kept.
    ScratchList<BaseEntity*> live;
    for (const auto& slot : m_Slots) {
        if (slot) live.push_back(slot.get());
    }
    for (BaseEntity* entity : live) {
        entity->DoDestroy();
        DestroyEntity(*entity);  // An assist-skill caster ignores `DoDestroy`, and must not tick in the next run.
    }
}

int32_t GameStateService::GetHash(int32_t& idx) const {
    StateFields fields(idx);
    ListEntities(*this, fields);
    // Assist-skill casters count in the hash but are not dumped, so peers can differ in hash while
    // their dumps of this service look the same.
    fields.AddList("GetAssistSkillerEntity", GetEntities<AssistSkillerEntity>());
    return fields.Hash();
}

void GameStateService::DumpStr(std::string& text, std::string_view prefix) const {
    StateFields fields(text, prefix);
    ListEntities(*this, fields);
}

void GameStateService::AddAssistHero(int32_t assistId, std::shared_ptr<FightHeroData> fightHeroData) {
    m_AssistHeroDic.Set(assistId, std::move(fightHeroData));
}

void GameStateService::CheckLevel() { m_Scan->CheckLevel(); }

std::vector<std::shared_ptr<const BaseInfo>> GameStateService::GetAllInfoList() const { return m_Scan->UsedRows(); }

void GameStateService::ClearStateSet() { m_Scan->ClearStateSet(); }

}  // namespace tavro
