#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fight/entities/components/c_bounding_box.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/records_fwd.h"
#include "fight/framework/ref.h"
#include "fight/framework/services/random_service.h"
#include "math/lvector2.h"

namespace tavro {

class BaseEntity;
class BulletEntity;
class EnemyEntity;
class GamePlayer;
class WorldSystem;

enum class AutoFightStatus : int32_t {
    Disable = 0,
    Wait = 1,   ///< Paused by a manual operation.
    Check = 2,  ///< Decides anew each tick.
    Keep = 3,   ///< Holds its course after a dodge.
};

/// A move, and the cell that it leads to in a grid of three by three. The ship itself is in cell 4.
enum class AutoFightDirection : int32_t {
    LeftFront = 0,
    Front = 1,
    RightFront = 2,
    Left = 3,
    Right = 5,
    LeftBack = 6,
    Back = 7,
    RightBack = 8,
};

/// Steers a player's ship and fires its assist and dragon skills.
///
/// For an AI player it is part of the simulation: it draws from the world's stream and writes into the input of the
/// tick. For a human it draws from a generator of its own and only sends inputs, as a finger on the screen would.
class AutoFight {
public:
    /// A box that keeps its place beside the ship.
    struct Area {
        LVector2 Center;
        LVector2 HalfSize;
    };

    /// The ship sets `World`, `PlayerId`, `IsPvp` and `IsAi` first.
    void DoStart();
    void DoUpdate(LFloat deltaTime);

    // The switches of a human player; an AI player ignores them.
    void SetAutoFight(bool on);
    void SetAutoAssist(bool on);
    void SetAutoDragon(bool on);
    /// Leaves the steering to the player for a while. Skills still fire.
    void PauseAuto();

    // What the sensors report during the collision passes.
    void EvasionRange(BaseEntity& entity);
    void AttackLeft(BaseEntity& entity);
    void AttackMid(BaseEntity& entity);
    void AttackRight(BaseEntity& entity);

    /// For debug drawing: the range sensor, then the nine cells. Empty in a Pvp level.
    std::span<const Area> GetEvasionBox() const { return m_ShowEvasionBoxList; }
    /// The attack lanes are not drawn.
    std::span<const Area> GetAttackBox() const { return {}; }

    WorldSystem* World = nullptr;
    int PlayerId = 0;
    bool IsAi = false;
    bool IsPvp = false;
    bool IsAuto = false;
    bool IsAutoAssist = false;
    bool IsAutoDragon = false;
    AutoFightStatus Status = AutoFightStatus::Disable;

    // Whether there is an enemy in each lane ahead.
    bool LeftAttack = false;
    bool MidAttack = false;
    bool RightAttack = false;

private:
    static constexpr int GridSide = 3;
    static constexpr int CellCount = GridSide * GridSide;
    static constexpr int CenterCell = 4;

    using Scores = std::array<int, CellCount>;  ///< Lower is better, and only 0 is free.

    /// Where dangerous bullets are heading, gathered since the last `EnterCheck`.
    struct Danger {
        std::array<bool, CellCount> InCell{};
        std::array<int, GridSide> RowHits{};
        std::array<int, GridSide> ColumnHits{};
    };

    void InitSensors();
    void InitCells();
    void UpdateSkills();
    void FireSkill(OperateType skill);
    void EnterCheck();
    void Operate(AutoFightDirection direction);
    LVector2 Step(AutoFightDirection direction) const;
    LVector2 ShipPos() const;
    LVector2 ReachX() const;
    int GetRandom(int min, int max);
    int DrawKeepFrames();

    void ChooseProp();
    std::optional<LFloat> FindPropOffset();

    void UpdatePve(LFloat deltaTime);
    bool ChaseScoreMatchProp();
    void GuessEvasion(BulletEntity& bullet);
    void DecideOperate();
    Scores ScoreCells() const;
    void Dodge(Scores scores);
    void Cruise(const Scores& scores);
    void PveOperateRandom(std::span<const AutoFightDirection> candidates);
    void EnterKeep();
    void UpdateKeep();
    bool CheckCanMove(LVector2 pos) const;
    bool CheckKeepCanMove() const;

    void UpdatePvp();
    void PlayLanes();
    LFloat SameLineProbability(const GamePlayer& opponent, LFloat hpRatio) const;
    void PvpOperateRandom(bool right);

    GamePlayer* m_BelongPlayer = nullptr;  ///< Owns this controller.
    const FightConfig* m_FightConfig = nullptr;
    bool m_IsScoreMatch = false;
    RandomService m_Random;  ///< For a human player; never the world's stream.
    LFloat m_MoveDistance;

    CBoundingBox m_EvasionRangeBox;
    CBoundingBox m_AttackLeftBox;
    CBoundingBox m_AttackMidBox;
    CBoundingBox m_AttackRightBox;
    std::array<Area, CellCount> m_EvasionBoxList;  ///< The cells.
    std::vector<Area> m_ShowEvasionBoxList;
    Danger m_Danger;

    int m_WaitTime = 0;  ///< Milliseconds.
    AutoFightDirection m_CurDirection = AutoFightDirection::LeftFront;
    int m_KeepFrame = 0;
    Ref<EnemyEntity> m_CatchProp;
};

}  // namespace tavro
