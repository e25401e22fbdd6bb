// The walk through a level's blocks: spawning their parts, holding the map at their ends and testing their pass rules.

#include "core/checked.h"
#include "core/error.h"
#include "fight/framework/world_system.h"
#include "fight/systems/enemy_system.h"
#include "fight/systems/level_system.h"
#include "fight/systems/prop_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

// Kept apart from 0, which is a clock that has just started.
constexpr LFloat LiveCountNotRunning = -1;
constexpr LFloat LiveCountHoldTime = LFloat::Raw(300);

/// Keeps the stack from overflowing. `NestingGuard` allows too few for a crowded level.
constexpr int MaxOpenBlockPasses = 1000;

// A kill counts only when its type is the one the rule names: a `KillNormal` block ignores elites
// and bosses.
bool CountsKill(BlockPassType passType, EnemyType killed) {
    return (passType == BlockPassType::KillNormal && killed == EnemyType::Normal) ||
           (passType == BlockPassType::KillElite && killed == EnemyType::Elite) ||
           (passType == BlockPassType::KillBoss && killed == EnemyType::Boss);
}

}  // namespace

// Turns block lengths into running end positions: lengths 100, 50 and 70 give ends 100, 150 and
// 220. The ends are kept apart from `Info` because `UpdateBlockEnd` moves them while a block is
// held.
void LevelSystem::InitBlock() {
    m_BlockEndPosList.clear();
    int end = 0;
    for (const LevelBlockInfo& block : Info->BlockList) {
        end += block.BlockLength;
        m_BlockEndPosList.push_back(end);
    }
}

void LevelSystem::UpdateBlock(LFloat deltaTime) {
    // The block's own clock stands still too, so a `Duration` rule does not use up the start wait.
    if (IsLevelWaiting()) return;

    const LFloat scrolled = GetMapRollSpeed() * deltaTime;
    WorldPos += scrolled;
    m_BlockPassTime += deltaTime;

    if (m_CurrentBlockInfo) {
        UpdateBlockParts(scrolled);
        UpdateBlockEnd(scrolled);
    } else if (!Info->BlockList.empty()) {
        // The first block opens on the first tick without a wait. Its later parts and its end are
        // looked at from the next tick on.
        CreateBlock(0);
    }
}

// `m_CurBlockAddPos` is how far ahead the block's start lies, and it shrinks as the map scrolls.
// With a check distance of 15, a part with load distance 20 appears once the start is at -5. Parts
// come strictly in list order, so a distant one holds back those after it.
void LevelSystem::UpdateBlockParts(LFloat scrolled) {
    const auto& parts = m_CurrentBlockInfo->BlockPartList;
    if (m_CurBlockCreatePartIndex >= parts.size()) return;

    // One part a tick, however many are within reach.
    const LevelBlockPartInfo& next = parts[m_CurBlockCreatePartIndex];
    if (m_CurBlockAddPos + next.LoadDistance <= BLOCK_CHECK_DISTANCE) CreateBlockPart(next);
    m_CurBlockAddPos -= scrolled;
}

void LevelSystem::UpdateBlockEnd(LFloat scrolled) {
    // A view into the list itself, from the current block's end on, so writing through it moves
    // the stored ends.
    const auto endsAhead = std::span(m_BlockEndPosList).subspan(m_BlockIndex);
    const LFloat remaining = endsAhead.front() - WorldPos;
    if (remaining > BLOCK_CHECK_DISTANCE) return;

    // The rule is first tested here when the end comes within reach, so kills made earlier in the
    // block are already counted.
    CheckBlockPass();
    if (IsLastBlock()) return;

    if (m_CheckBlockEndSuccess) {
        // Blocks lie end to end, so the distance left to this end is also the distance to the next
        // block's start.
        CreateBlock(remaining.ToInt());
    } else if (remaining <= BLOCK_CHECK_DISTANCE - m_CurrentBlockInfo->PassReturnPos) {
        // A held end moves on by whole units only, so it creeps closer by the fractions.
        for (int& end : endsAhead) end = (end + scrolled).ToInt();
    }
}

void LevelSystem::CreateBlock(int blockPos) {
    // The index goes up before it is used, so there must be a next block: `UpdateBlockEnd` leaves
    // early on the last one.
    ++m_BlockIndex;
    m_CurrentBlockInfo = &Info->BlockList[m_BlockIndex];
    PrepareBlockPass();
    m_CurBlockCreatePartIndex = 0;
    // Must be set before the first part is created, since `CreateBlockPart` adds it to every birth
    // position.
    m_CurBlockAddPos = blockPos;

    // The first part comes at once, whatever its load distance.
    const auto& parts = m_CurrentBlockInfo->BlockPartList;
    if (!parts.empty()) CreateBlockPart(parts.front());
}

// `part` must be the one at `m_CurBlockCreatePartIndex`, because the index just moves on by one.
void LevelSystem::CreateBlockPart(const LevelBlockPartInfo& part) {
    ++m_CurBlockCreatePartIndex;
    const LVector2 blockStart(LFloat::zero, m_CurBlockAddPos);

    for (const LevelEnemyInfo& enemy : part.EnemyList) {
        // The block index stamped on each enemy is what `CheckBlockKillCount` later compares.
        World->EnemySystem->CreateEnemy({.EnemyId = enemy.EnemyId,
                                         .StartPos = enemy.BornPosition + blockStart,
                                         .NeedWait = true,
                                         .SkewBorn = enemy.SkewBorn,
                                         .AiTypeId = enemy.AiTypeId,
                                         .CustomAttributeId = enemy.CustomAttributeId,
                                         .CreateBlockIndex = m_BlockIndex,
                                         .IsLoot = true,
                                         .IsCreateByLevelPart = true});
    }
    for (const LevelPropInfo& prop : part.PropList) {
        World->PropSystem->CreateProp(prop.PropId, prop.InstanceParameter, prop.BornPosition + blockStart,
                                      PropSystem::AnyPlayer);
    }
}

// Runs when a block opens, before its first part, so a `Duration` rule counts from the opening and
// not from the moment the end is reached.
void LevelSystem::PrepareBlockPass() {
    m_CheckBlockEndSuccess = false;
    m_CurBlockKillCount = 0;
    m_BlockPassTime = 0;
    m_EnemyLiveCountDuration = LiveCountNotRunning;
}

bool LevelSystem::IsLastBlock() const { return m_BlockIndex >= Count(Info->BlockList) - 1; }

void LevelSystem::CheckBlockKillCount(EnemyType type, int createBlockIndex) {
    // An enemy left over from an earlier block does not count towards this one.
    if (!m_CurrentBlockInfo || createBlockIndex != m_BlockIndex) return;
    if (CountsKill(m_CurrentBlockInfo->PassType, type)) ++m_CurBlockKillCount;
}

void LevelSystem::CheckBlockPass() {
    // A pass is final: once the flag is set, the rule is not tested again until the next block
    // clears it.
    if (!m_CurrentBlockInfo || m_CheckBlockEndSuccess || !TestPassRule()) return;

    // The flag is set last, so each enemy that dies with the block comes back in here and passes it again.
    if (++m_OpenBlockPasses > MaxOpenBlockPasses) {
        throw InvalidOperationError("too many enemies die with block {0} of level {1}", m_BlockIndex, Info->LevelId);
    }
    World->EnemySystem->NoticeBlockPass(m_BlockIndex);
    --m_OpenBlockPasses;
    // The nested passes may get here first; `FightVictory` ignores every call after the first.
    if (IsLastBlock()) FightVictory(m_CurrentBlockInfo->PassType == BlockPassType::KillBoss, true);
    m_CheckBlockEndSuccess = true;
}

bool LevelSystem::TestPassRule() {
    const LevelBlockInfo& block = *m_CurrentBlockInfo;
    switch (block.PassType) {
        case BlockPassType::None: return true;
        case BlockPassType::KillNormal:
        case BlockPassType::KillElite:
        case BlockPassType::KillBoss: return m_CurBlockKillCount >= block.PassParameter;
        case BlockPassType::EnemyLiveCount: return TestEnemyLiveCount();
        case BlockPassType::Duration: return m_BlockPassTime >= block.PassParameter;
        case BlockPassType::Never: return false;
    }
    throw OutOfRangeError("block {0} of level {1} has the unknown PassType {2}", m_BlockIndex, Info->LevelId,
                          block.PassType);
}

// Passes when the number of living enemies has stayed at or below `PassParameter` for the hold
// time. With a parameter of 2, the second-last kill from four enemies leaves 2 and starts the
// clock at 0; a third enemy appearing stops it, and the next drop starts it from 0 again. The call
// that starts the clock never passes.
bool LevelSystem::TestEnemyLiveCount() {
    const int alive = World->EnemySystem->GetEnemyCount(/*isLive=*/true, /*containIgnoreCount=*/false);
    if (alive > m_CurrentBlockInfo->PassParameter) {
        m_EnemyLiveCountDuration = LiveCountNotRunning;
    } else if (m_EnemyLiveCountDuration == LiveCountNotRunning) {
        m_EnemyLiveCountDuration = 0;
    }
    return m_EnemyLiveCountDuration >= LiveCountHoldTime;
}

void LevelSystem::UpdateEnemyLiveCountDuration(LFloat deltaTime) {
    if (!m_CurrentBlockInfo || m_CurrentBlockInfo->PassType != BlockPassType::EnemyLiveCount) return;
    if (m_EnemyLiveCountDuration == LiveCountNotRunning || m_CheckBlockEndSuccess) return;
    m_EnemyLiveCountDuration += deltaTime;
    // Testing after each step also notices when too many enemies are alive again and stops the
    // clock.
    CheckBlockPass();
}

// Measures the way to the start of the last block, so the bar can be full before the victory. A
// level with fewer than two blocks stays at 0 until it is won.
LFloat LevelSystem::GetLevelDisplayProgress() {
    if (IsVictory) return 1;
    if (m_BlockEndPosList.size() < 2) return 0;

    const size_t lastBlock = m_BlockEndPosList.size() - 1;
    int length = 0;
    for (const LevelBlockInfo& block : std::span(Info->BlockList).first(lastBlock)) length += block.BlockLength;
    if (length <= 0) return 0;

    if (!IsLevelWaiting() && !IsLevelEnd) {
        // How far holding has pushed the ends back. With lengths 100, 50 and 70, `length` is 150;
        // if the second end now stands at 160, `heldFor` is 10, and a `WorldPos` of 85 gives 75 /
        // 150 = 0.5.
        const int heldFor = m_BlockEndPosList[lastBlock - 1] - length;
        // The maximum keeps the bar from running backwards when a held end jumps by a whole unit.
        m_DisplayProgress = LMath::Max(m_DisplayProgress, LMath::Clamp01((WorldPos - heldFor) / length));
    }
    return m_DisplayProgress;
}

}  // namespace tavro
