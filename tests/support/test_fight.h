#pragma once

#include <memory>
#include <vector>

#include "fight/entities/enemy_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/hero_entity.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/records/background_info.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/camera_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_server_config.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/records/skill_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "support/expectations.h"
#include "support/recording_services.h"

namespace tavro {

/// A small fight of the real classes.
///
///     TestFight fight;
///     fight.AddSkill(100, {part});
///     fight.HeroData().AddSkill(100);
///     fight.Start();
///     EnemyEntity& enemy = fight.SpawnEnemy();
///     fight.Step(10);
///
/// Left as it is, it is a Client fight of 30 ms ticks that never ends and in which nothing happens: one player at
/// (720, 500) with one hero that has no skills, no start wait, no spread of damage. Rows may be added and changed at
/// any time. The entities that it hands out are pinned, so they stay readable after they are destroyed.
class TestFight {
public:
    static constexpr int32_t TickMs = 30;

    // The rows that are there from the start.
    static constexpr int32_t LevelId = 1;
    static constexpr int32_t HeroId = 1;
    static constexpr int32_t EnemyId = 1;         ///< Stands still, with a box 100 units wide; AI type 0.
    static constexpr int32_t CoinId = 1;          ///< The tuning's loot coin.
    static constexpr int32_t AttributeId = 1001;  ///< The template of every enemy that names no other.

    // Of heroes and enemies alike.
    static constexpr int32_t Atk = 100;
    static constexpr int32_t Def = 0;
    static constexpr int32_t Hp = 1000;

    TestFight();
    TestFight(const TestFight&) = delete;
    TestFight& operator=(const TestFight&) = delete;

    // Content

    template <class Row>
    Row& AddRow(Row row) {
        const auto added = std::make_shared<Row>(std::move(row));
        Content->InfoList.push_back(added);
        return *added;
    }
    template <class Row>
    Row& GetRow(int32_t id) {
        return const_cast<Row&>(Services->GetService<IGameConfigService>().RequireInfo<Row>(id));
    }

    /// Parts without an id are numbered from 1.
    SkillInfo& AddSkill(int32_t id, std::vector<SkillPartInfo> parts = {}, SkillType type = SkillType::Passive);
    BulletInfo& AddBullet(int32_t id, std::vector<BulletBoxInfo> boxes = {});
    /// With a box 100 units wide.
    PropInfo& AddProp(int32_t id, PropType type);
    CameraInfo& AddCamera(int32_t id, std::vector<CameraEventInfo> events = {});
    /// With AI type 0, whose one stage repeats action 1, whose one part stands still for a second.
    EnemyInfo& AddEnemy(int32_t id, EnemyType type = EnemyType::Normal);
    EnemyAttributeData& AddAttributes(int32_t id);

    // Set-up, before the start

    /// With one hero. Add the players of team 0 before those of team 1.
    FightPlayer& AddPlayer(int32_t teamIndex = 0);
    /// In the next formation slot, the centre first; the hero's row is added when it is missing.
    FightHeroData& AddHero(int32_t playerId = 0, int32_t heroId = HeroId);
    /// Makes the level a Pvp level and adds a player to team 1.
    FightPlayer& AddOpponent();
    FightPlayer& PlayerData(int32_t playerId = 0);
    FightHeroData& HeroData(int32_t playerId = 0, int32_t index = 0);

    // Running

    /// Starts the services and scans the level, but does not start the simulation.
    void Load();
    /// Loads and starts the simulation; no tick has run yet.
    void Start();
    /// Runs engine frames of one tick each.
    void Step(int32_t ticks = 1);
    /// Steps until the condition holds, and gives the number of ticks that took. Raises an error after `maxTicks`.
    int32_t StepUntil(const std::function<bool()>& condition, int32_t maxTicks = 2000);
    /// As the player's hand would, for the next tick.
    void Move(int32_t x, int32_t y);

    /// It leaves its waiting state, and so can be hit, in the next tick.
    EnemyEntity& SpawnEnemy(LVector2 pos = {LFloat(720), LFloat(1500)}, int32_t enemyId = EnemyId,
                            int32_t aiTypeId = 0);

    WorldSystem& World() const;
    IGameStateService& Store() const { return Services->GetService<IGameStateService>(); }
    IRandomService& Random() const { return Services->GetService<IRandomService>(); }
    tavro::SimulatorService& Simulator() const { return Services->GetService<tavro::SimulatorService>(); }
    RecordingViewService& View() const { return Services->GetService<RecordingViewService>(); }

    /// The live entities of a class, in creation order.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> entities;
        for (T* entity : Store().GetEntities<T>()) entities.push_back(&Pinned(*entity));
        return entities;
    }
    HeroEntity& Hero(int32_t index = 0);
    GamePlayer& Player(int32_t index = 0);

    template <class T>
    T& Pinned(T& entity) {
        m_Pinned.emplace_back(&entity);
        return entity;
    }

    CallLog Calls;  ///< What the view, audio and network services were told.
    const std::shared_ptr<FightServerConfig> Content;
    const std::shared_ptr<ServiceContainer> Services;
    FightConfig& Tuning;
    EnemyAttributeData& EnemyAttributes;
    LevelInfo& Level;  ///< One block, which is never passed.
    IConstStateService& Settings;
    FightConstData& SetUpData;
    GameLogic Logic;

private:
    std::vector<Ref<BaseEntity>> m_Pinned;
};

}  // namespace tavro
