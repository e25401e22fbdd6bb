#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/ordered_set.h"
#include "fight/framework/records/base_info.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

class GameStateService;

/// Walks, depth first, every configuration row that a fight can reach. It asks for the rows that are not loaded and
/// resumes at each when it arrives, lists the rows for the replay, and fills the store's preload sets.
class LevelScan : public std::enable_shared_from_this<LevelScan> {
public:
    explicit LevelScan(GameStateService& store) : m_Store(store) {}

    void CheckLevel();
    /// In the order they were first reached.
    std::vector<std::shared_ptr<const BaseInfo>> UsedRows() const { return {m_UsedRows.begin(), m_UsedRows.end()}; }
    void ClearStateSet();

private:
    /// Which of the store's bullet sets takes the bullets that are reached.
    enum class BulletState { Normal, OtherTeam, Mine, MyTeam, Delayed };

    /// A row to walk. A prop or an enemy is walked once for each variant: its instance parameter or AI type id.
    struct Node {
        InfoKind Kind;
        int32_t Id = 0;
        int32_t Variant = 0;
        BulletState State = BulletState::Normal;
    };

    using NodeKey = std::tuple<InfoKind, int32_t, int32_t>;

    // Where the walk starts (level_scan.cpp).
    void ScanBackgroundsAndTestBoss(const LevelInfo& level);
    void ScanPlacements(const LevelInfo& level);
    void ScanTuning(const FightConfig& config);
    void ScanBeginnerTuning(const FightConfig& config);
    void ScanPvp(const FightConfig& config);
    void ScanPvpAiGroup(const FightConfig& config, const std::string& group);
    void ScanWingmen(const FightConfig& config);
    void ScanPlayer(const FightPlayer& player, int32_t teamIndex);
    void ScanRule(const FightAdditionalRule& rule);

    // One step of the walk, and what each kind of row leads to (level_scan_rows.cpp).
    void VisitBackground(int32_t id);
    void VisitCamera(int32_t id);
    void VisitProp(int32_t id, int32_t instanceParameter, BulletState state);
    void VisitEnemy(int32_t id, int32_t aiTypeId, BulletState state);
    void VisitSkill(int32_t id, BulletState state);
    void VisitBullet(int32_t id, BulletState state);
    void VisitHero(const std::shared_ptr<FightHeroData>& hero, int32_t teamIndex, int32_t playerIndex);
    void Visit(const Node& node);
    void Request(InfoKind kind, int32_t id, std::function<void(LevelScan&)> resume);
    bool MarkWalked(const Node& node);
    OrderedSet<int32_t>& BulletSetFor(BulletState state);

    void FollowProp(const PropInfo& prop, int32_t instanceParameter, BulletState state);
    void FollowEnemy(const EnemyInfo& enemy, int32_t aiTypeId, BulletState state);
    void FollowStage(const EnemyInfo& enemy, const AiStageInfo& stage, BulletState state);
    void FollowAction(const EnemyInfo& enemy, int32_t actionId, BulletState state, std::vector<int32_t>& seenGroups);
    void FollowChooseGroup(const EnemyInfo& enemy, int32_t actionId, BulletState state,
                           std::vector<int32_t>& seenGroups);
    void FollowSkill(const SkillInfo& skill, BulletState state);
    void FollowSkillResult(const SkillPartInfo& part, BulletState state);
    void FollowBullet(const BulletInfo& bullet, BulletState state);

    GameStateService& m_Store;
    OrderedSet<std::shared_ptr<const BaseInfo>> m_UsedRows;
    std::set<NodeKey> m_Walked;  ///< Except enemies and bullets, which are kept in the store's preload sets.
    std::set<NodeKey> m_Requested;
};

}  // namespace tavro
