#pragma once

#include <array>
#include <string>

#include "fight/framework/base_system.h"
#include "fight/framework/records/enums/enemy_enums.h"
#include "fight/framework/records/records_fwd.h"
#include "fight/framework/ref.h"
#include "fight/framework/snapshot.h"
#include "math/lvector2.h"

namespace tavro {

class EnemyEntity;

/// What a new enemy is made from.
struct EnemySpawn {
    static constexpr int NoBlock = -1;

    int EnemyId = 0;
    LVector2 StartPos{};
    bool NeedWait = false;  ///< It scrolls with the map until it reaches the field.
    LFloat SkewBorn{};
    int AiTypeId = 0;
    int CustomAttributeId = 0;
    EnemyEntity* FollowEnemy = nullptr;
    int CreateBlockIndex = NoBlock;
    bool IsLoot = false;
    bool IsCreateByLevelPart = false;
};

/// Makes and updates the enemies, releases the contested props of Pvp levels and runs the waves of a plane battle.
class EnemySystem final : public BaseSystem {
public:
    /// The selectors of `AddAttrRatio` and `GetAttrRatio`.
    static constexpr int AtkRatio = 1, DefRatio = 2, HpRatio = 3;

    std::string_view ClassName() const override { return "EnemySystem"; }
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;

    /// Does nothing once the level is won, or when a rule forbids the enemy.
    void CreateEnemy(EnemySpawn spawn);
    EnemyEntity& CreateSubEnemy(int enemyId, LVector2 startPos, int aiTypeId, SubEnemyType type, bool follow,
                                const std::string& bindBone, EnemyEntity& parent);
    void CreatePvpPropEnemy(int aiTypeId, int pvpPropInfoId);

    /// Tells everyone whom it concerns that an enemy has died or escaped.
    void EnemyDie(EnemyEntity& dieEnemy, bool isEscape);
    /// Kills all but the obstacles, with the usual rewards.
    void ClearEnemy();
    void NoticeBlockPass(int blockIndex);

    /// With `isLive`, leaves out the dead and, unless `containIgnoreCount`, those whose death is not counted.
    int GetEnemyCount(bool isLive, bool containIgnoreCount) const;
    ScratchList<EnemyEntity*> GetAllEnemy() const;
    ScratchList<EnemyEntity*> GetPvpProp() const;
    /// The first live boss, else the first dying one, else null.
    EnemyEntity* GetBoss() const;
    /// Whether the enemy-type selector of a rule or a skill condition takes in that type.
    static bool CheckEnemyTypeMatch(int typeId, EnemyType enemyType);

    /// Unless 0, every later contested prop is of this kind.
    void SetLockPvpPropId(int id) { m_LockPvpPropId = id; }
    /// Applies to the enemies made afterwards. Unknown selectors are ignored.
    void AddAttrRatio(int type, LFloat val);
    LFloat GetAttrRatio(int type) const;

    bool BerserkEffectPlayed = false;
    int PvpPropRuleIndex = 0;
    Ref<EnemyEntity> BossEnemy;  ///< The last boss made, alive or not.

private:
    EnemyEntity& NewEnemy(int enemyId, int aiTypeId, LVector2 position);

    void InitPvpProps();
    void UpdatePvpProps(LFloat deltaTime);
    void CreatePvpPropGroup(const std::string& group);

    bool HasPlaneBattleWaves() const;
    void InitPlaneBattleWaves();
    void UpdatePlaneBattleEnemySpawn(LFloat deltaTime);
    void SpawnPlaneBattleEnemy();
    bool CanSpawnInWave(const PlaneBattleEnemyTypeInfo& type) const;
    LFloat WaveParamIncrease() const;

    /// Attack, defence and hit points. Set from the outset, since the level makes enemies before this system starts.
    std::array<LFloat, 3> m_AttrRatios{LFloat(1), LFloat(1), LFloat(1)};

    LFloat m_PvpPropGapTime;
    int m_PvpPropGroupIndex = 0;
    int m_LockPvpPropId = 0;

    LFloat m_PlaneBattleWaveRemainParam;  ///< The budget left in this wave.
    LFloat m_PlaneBattleNextWaveParam;
    LFloat m_PlaneBattleSpawnGapTime;
};

}  // namespace tavro
