#pragma once

#include <span>
#include <vector>

#include "fight/framework/base_system.h"
#include "fight/framework/records/enums/enemy_enums.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

class BaseEntity;
class StateFields;

/// Runs one level: the start wait, the scroll, the blocks, victory and the clocks. It also answers every question about
/// the extra rules that the players brought. Times are in seconds unless stated.
class LevelSystem final : public BaseSystem {
public:
    /// Parts load, pass rules are tested and the next block starts within this many map units.
    static constexpr int BLOCK_CHECK_DISTANCE = 3000;

    std::string_view ClassName() const override { return "LevelSystem"; }
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    int32_t GetHash(int32_t& idx) const override;
    void DumpStr(std::string& text, std::string_view prefix) const override;
    void ListState(StateFields& fields) const;

    bool IsPvp() const { return Info->LevelSpecialMode == LevelSpecialMode::Pvp; }
    bool IsScoreMatch() const { return Info->LevelSpecialMode == LevelSpecialMode::ScoreMatch; }
    bool IsPlaneBattle() const { return Info->LevelSpecialMode == LevelSpecialMode::PlaneBattle; }

    // The start and the end

    bool IsLevelWaiting() const { return WaitTime > LFloat(0); }
    bool HasStartAnim() const { return !IsPvp() && !Info->NoStartAnim; }
    bool InLevelStartAnim() const { return HasStartAnim() && IsLevelWaiting(); }
    void SetWait(LFloat time) { WaitTime = time; }
    /// Clears the screen and starts the wait for the level end. Only the first call counts.
    void FightVictory(bool isBoss, bool showVictory);
    void SetLevelEnd();

    /// Starts the countdown that an enemy shows, with the id of its text.
    void ShowCustomTime(LFloat time, int tipId);
    void HideCustomTime() { TargetCustomTime = LFloat(-1); }

    // The scroll

    /// In map units per second.
    LFloat GetMapRollSpeed() const;
    /// Eases the scroll ratio to a new value, or jumps there when `totalTime` is 0.
    void SetMapRollChange(LFloat ratioTarget, LFloat totalTime = {});
    /// Stops the scroll for `time` milliseconds, after which it runs at ratio 1. A stop of 0 never ends.
    void SetMapRollStop(int time);
    /// Restarts the clock by which a rush eases out.
    void StartRush() { m_MapRollRushChangeCurTime = {}; }

    // The blocks

    /// Counts a kill when the enemy is of the current block and of the type that its pass rule asks for.
    void CheckBlockKillCount(EnemyType type, int createBlockIndex);
    /// Tests the pass rule of the current block. Passing the last block wins the level.
    void CheckBlockPass();
    int GetCurrentBlockIndex() const { return m_BlockIndex; }
    /// Null until the first block starts.
    const LevelBlockInfo* GetCurrentBlockInfo() const { return m_CurrentBlockInfo; }
    int GetCurrentBlockKillCount() const { return m_CurBlockKillCount; }
    /// From 0 to 1, reached at the start of the last block. It never goes down.
    LFloat GetLevelDisplayProgress();

    // The extra rules. Those that take no player are read from the first player of team A.

    /// Teaches a starting hero, enemy or assist-skill caster the skills that the rules give it.
    void CheckRuleAddSkill(BaseEntity& entity) const;
    void CheckRuleExtraEnemy() const;
    bool CheckRuleNoSkillBall() const;
    bool CheckRuleNoAssistSkill() const;
    LFloat CheckRuleAssistSkillPointRate(int playerId) const;
    LFloat CheckRuleAssistSkillReturnRate(int playerId) const;
    LFloat CheckRuleStartAssistPoint(int playerId) const;
    /// What is added to the gauge's own maximum.
    int CheckRuleAssistSkillMaxPoint(int playerId) const;
    LFloat CheckRuleAssistSkillCdRate(int playerId) const;
    LFloat CheckRuleAssistSkillMakeDamageIncrease(int playerId) const;
    LFloat CheckRuleAssistSkillTakeDamageDecrease(int playerId) const;
    LFloat CheckRuleDragonPointRate(int playerId) const;
    LFloat CheckRuleDragonStartPoint(int playerId) const;

    // Plane battle

    void AddPlaneBattleScore(int addScore);
    /// Null when the tuning has no such row.
    const PlaneBattleDifficultyInfo* GetCurrentPlaneBattleDifficulty() const;
    LFloat GetPlaneBattleEnemySpeedRatio() const;

    const LevelInfo* Info = nullptr;
    const LevelDifficultyData* Difficulty = nullptr;  ///< The set-up's own record, normalised at the start.
    std::vector<FightLootProp> PassProps;             ///< The loot carried into the level.

    LFloat WorldPos;  ///< Map units scrolled.
    LFloat MapRollSpeedRatio;
    LFloat MapRollSpeedRatioTarget;

    LFloat WaitTime;       ///< What is left of the start wait.
    LFloat LevelRealTime;  ///< Runs from the end of the start wait to victory.
    bool IsVictory = false;
    int VictoryTick = 0;
    bool IsLevelEnd = false;  ///< The wait after victory is over.

    LFloat TargetLevelDefeatTime;  ///< The time limit; none unless above 0.
    LFloat LevelDefeatTime;        ///< What is left of it.
    bool PauseLevelDefeatTime = false;

    LFloat TargetCustomTime;  ///< The length of the enemies' countdown; -1 while it is hidden.
    LFloat CurCustomTime;
    int CustomTimeTipId = 0;

    int PlaneBattleScore = 0;
    int PlaneBattleDifficultyIndex = 0;

private:
    static constexpr int NoBlock = -1;

    void InitStartWait();
    void InitDifficulty();
    void InitDefeatTime();
    void InitLoot();
    void CreateStartProps();
    void UpdateWaiting(LFloat deltaTime);
    void PlayStartAnim();
    void UpdateLevelEndWait(LFloat deltaTime);
    void UpdateTimers(LFloat deltaTime);

    void UpdateMapRoll(LFloat deltaTime);
    void UpdateMapRollChange(LFloat deltaTime);
    void UpdateMapRollRush(LFloat deltaTime);
    void UpdateMapRollStop(LFloat deltaTime);

    void InitBlock();
    void UpdateBlock(LFloat deltaTime);
    void UpdateBlockParts(LFloat scrolled);
    void UpdateBlockEnd(LFloat scrolled);
    void UpdateEnemyLiveCountDuration(LFloat deltaTime);
    void CreateBlock(int blockPos);
    void CreateBlockPart(const LevelBlockPartInfo& part);
    void PrepareBlockPass();
    bool TestPassRule();
    bool TestEnemyLiveCount();
    bool IsLastBlock() const;

    std::span<const FightAdditionalRule> FirstPlayerRules() const;
    bool HasRule(AdditionRuleType type) const;
    LFloat SumRules(int playerId, AdditionRuleType type) const;

    bool m_StartPropGet = false;
    bool m_LevelStartAnimPlayed = false;
    bool m_LevelWaitFinished = false;
    LFloat m_LevelEndWaitTime;

    LFloat m_MapRollChangeStartRatio;
    LFloat m_MapRollChangeCurTime;
    LFloat m_MapRollChangeTotalTime;
    int m_MapRollStopTime = 0;        ///< Milliseconds.
    int m_MapRollStopTimeTarget = 0;  ///< Milliseconds; 0 while no stop is timed.
    LFloat m_MapRollRushAddRatio;
    LFloat m_MapRollRushChangeCurTime;

    int m_BlockIndex = NoBlock;
    const LevelBlockInfo* m_CurrentBlockInfo = nullptr;
    std::vector<int> m_BlockEndPosList;  ///< A hold pushes them on.
    size_t m_CurBlockCreatePartIndex = 0;
    LFloat m_CurBlockAddPos;  ///< From the scroll position to the start of the block.
    LFloat m_BlockPassTime;
    int m_CurBlockKillCount = 0;
    LFloat m_EnemyLiveCountDuration;  ///< For how long few enough enemies have been alive; -1 while there are more.
    bool m_CheckBlockEndSuccess = false;
    int m_OpenBlockPasses = 0;  ///< How deep `CheckBlockPass` is inside itself.
    LFloat m_DisplayProgress;
};

}  // namespace tavro
