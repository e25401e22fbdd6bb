#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ordered_set.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

class BaseService;

/// Fills the pools with the views that a level will need, so that none is loaded at its first use. What the first
/// moments need is shown behind the loading screen; the rest is put off and trickles in during the fight.
class ViewPreloader {
public:
    static constexpr int32_t LoadCountPerFrame = 6;

    /// Reads the level scan, the set-up and the rows through `fight`.
    explicit ViewPreloader(const BaseService& fight) : m_Fight(fight) {}

    /// Answers how many views it has shown. Each is reported by a show event on a later frame.
    int32_t PreLoadEntity();
    /// Shows the next few of those that were put off.
    void LoadDeferred();

private:
    /// Those that can be put off come first, in the order they are caught up on.
    enum class Kind { Hero, OwnBullet, NormalBullet, TeamBullet, Enemy, Background, Prop };
    static constexpr size_t DeferrableKinds = 5;

    using Names = OrderedSet<std::string>;

    void LoadBackground(const LevelInfo& level);
    void LoadHeroes();
    void LoadEnemies(const LevelInfo& level);
    void LoadNormalBullets();
    void LoadTeamsBullets();
    void LoadBeginnerBullets();
    void LoadBeginnerExtras();

    int32_t MissionId() const;
    void AddEnemyName(Names& names, int32_t enemyId) const;
    /// One name for each box of the bullet.
    std::vector<std::string> BoxNames(int32_t bulletId) const;
    /// Without the boxes that show nothing.
    Names VisibleBoxNames(auto&& bulletIds) const;

    static void FillPool(Kind kind, const std::string& name);
    // Each answers how many it has shown, or how many names were new.
    int32_t Show(Kind kind, const std::string& name, int32_t copies = 1);
    int32_t ShowEach(Kind kind, const Names& names);
    int32_t Defer(Kind kind, const std::string& name);
    int32_t DeferEach(Kind kind, const Names& names);

    const BaseService& m_Fight;
    int32_t m_TotalResCount = 0;
    std::array<Names, DeferrableKinds> m_WaitLoadLists;
};

}  // namespace tavro
