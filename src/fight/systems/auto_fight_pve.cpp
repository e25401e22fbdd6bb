// Automatic steering outside Pvp levels: dodge when a bullet is heading for the ship, else keep to the preferred height
// and line up with an enemy.

#include <algorithm>

#include "core/checked.h"
#include "fight/entities/bullet_entity.h"
#include "fight/entities/game_player.h"
#include "fight/entities/motion.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/world_system.h"
#include "fight/systems/auto_fight.h"
#include "fight/systems/hero_system.h"
#include "math/collision2d.h"

namespace tavro {
namespace {

using enum AutoFightDirection;

// Leaves out cell 4, so a dodge always moves the ship. The order also settles which candidate a
// given random draw picks.
constexpr std::array AllDirections{LeftFront, Front, RightFront, Left, Right, LeftBack, Back, RightBack};

constexpr int LookAheadTicks = 5;
// A penalty and not a ban: Dodge still picks an unreachable direction if the others score no
// lower.
constexpr int OutOfReachScore = 100;
constexpr int PreferredHeightMargin = 100;
constexpr int MiddleMinX = 620;
constexpr int MiddleMaxX = 820;

// A score of 0 takes more than an empty cell: the move must be within reach, and no bullet may be
// heading for any cell of the same row or column.
bool IsFree(std::span<const int> scores, AutoFightDirection direction) { return scores[ToInt(direction)] == 0; }

/// The free ways to one side: straight across, or failing that the diagonals.
ScratchList<AutoFightDirection> FreeWays(std::span<const int> scores, bool toRight) {
    // The order within both arrays must match the names on the left: across, forward, backward.
    const auto [across, forward, backward] =
        toRight ? std::array{Right, RightFront, RightBack} : std::array{Left, LeftFront, LeftBack};

    ScratchList<AutoFightDirection> ways;
    if (IsFree(scores, across)) {
        ways.push_back(across);
    } else {
        if (IsFree(scores, forward)) ways.push_back(forward);
        if (IsFree(scores, backward)) ways.push_back(backward);
    }
    return ways;
}

LVector2 MirrorX(LVector2 offset) { return {-offset.x, offset.y}; }
LVector2 OnAxis(LVector2 offset) { return {LFloat::zero, offset.y}; }

}  // namespace

void AutoFight::InitSensors() {
    // Bound to the ship but not registered with it, which would displace the ship's own box.
    const auto attach = [this](CBoundingBox& sensor, CollisionGroup group, Area area, auto report) {
        sensor.BindRef(*m_BelongPlayer);
        sensor.Group = group;
        // The callback keeps `this`, so the controller must stay at the same address once its
        // sensors are attached.
        sensor.TriggerEvent = [this, report](BaseEntity& touched) { (this->*report)(touched); };
        sensor.AddBox(area.Center, area.HalfSize);
    };

    const FightConfig& config = *m_FightConfig;
    const Area range{config.EvasionRangeCenter, config.EvasionRangeHalfSize};
    // One configured offset serves three lanes: a skew of (30, 200) puts them at x -30, 0 and 30
    // beside the ship, all 200 ahead.
    const Area leftLane{MirrorX(config.AttackSkew), config.AttackSideHalfSize};
    const Area midLane{OnAxis(config.AttackSkew), config.AttackHalfSize};
    const Area rightLane{config.AttackSkew, config.AttackSideHalfSize};
    attach(m_EvasionRangeBox, CollisionGroup::AutoFightEvasion, range, &AutoFight::EvasionRange);
    attach(m_AttackLeftBox, CollisionGroup::AutoFightAttack, leftLane, &AutoFight::AttackLeft);
    attach(m_AttackMidBox, CollisionGroup::AutoFightAttack, midLane, &AutoFight::AttackMid);
    attach(m_AttackRightBox, CollisionGroup::AutoFightAttack, rightLane, &AutoFight::AttackRight);
    m_ShowEvasionBoxList.push_back(range);
}

void AutoFight::InitCells() {
    const FightConfig& config = *m_FightConfig;
    // Listed by AutoFightDirection value, front row first and left to right, since scores and
    // danger marks use the same index. Only right-hand offsets are configured; the left ones are
    // their mirror images.
    const std::array<LVector2, CellCount> centers{
        MirrorX(config.EvasionSkewMidFront), config.EvasionSkewFront,       config.EvasionSkewMidFront,
        MirrorX(config.EvasionSkewMid),      OnAxis(config.EvasionSkewMid), config.EvasionSkewMid,
        MirrorX(config.EvasionSkewMidBack),  config.EvasionSkewBack,        config.EvasionSkewMidBack,
    };
    for (int cell = 0; cell < CellCount; ++cell) {
        m_EvasionBoxList[cell] = {centers[cell], config.EvasionHalfSize};
        m_ShowEvasionBoxList.push_back(m_EvasionBoxList[cell]);
    }
}

// The flags build up over all contacts of a round, so an ignored entity cannot clear what another
// one has set.
void AutoFight::AttackLeft(BaseEntity& entity) { LeftAttack |= !entity.IsBeIgnored(); }
void AutoFight::AttackMid(BaseEntity& entity) { MidAttack |= !entity.IsBeIgnored(); }
void AutoFight::AttackRight(BaseEntity& entity) { RightAttack |= !entity.IsBeIgnored(); }

void AutoFight::EvasionRange(BaseEntity& entity) {
    // Must come before the cast below, which is only valid for a bullet.
    if (entity.EntityType != EntityType::Bullet) return;
    auto& bullet = static_cast<BulletEntity&>(entity);
    if (bullet.AutoFightDanger) GuessEvasion(bullet);
}

/// Marks the cells that the bullet will be in shortly if it flies on as it does.
void AutoFight::GuessEvasion(BulletEntity& bullet) {
    const OBB* box = bullet.BoundingBox.GetFirstBox();
    if (!box) return;
    const LVector2 predicted = box->WorldCenter() + bullet.CurSpeed * LookAheadTicks;
    // Half the diagonal of a cell, so a half size of (30, 40) gives 50. The cells share one size,
    // hence a single value.
    const LFloat cellRadius = m_FightConfig->EvasionHalfSize.magnitude();

    for (int cell = 0; cell < CellCount; ++cell) {
        const Area& area = m_EvasionBoxList[cell];
        const bool isHit = Collision2D::Utils::TestAABBOBB(ShipPos() + area.Center, cellRadius, area.HalfSize,
                                                           predicted, box->Radius(), box->HalfSize, box->Up());
        if (!isHit) continue;
        m_Danger.InCell[cell] = true;
        // Counts cells and not bullets: one bullet that covers two cells of a row adds 2 to that
        // row.
        ++m_Danger.RowHits[cell / GridSide];
        ++m_Danger.ColumnHits[cell % GridSide];
    }
}

void AutoFight::UpdatePve(LFloat deltaTime) {
    if (m_IsScoreMatch && ChaseScoreMatchProp()) return;

    if (Status == AutoFightStatus::Wait) {
        m_WaitTime -= ToMilliseconds(deltaTime);
        // The tick that ends the wait goes on to decide below, with freshly cleared reports. A
        // finished Keep instead leaves its first decision to the next update.
        if (m_WaitTime <= 0) EnterCheck();
    }

    if (Status == AutoFightStatus::Keep) {
        UpdateKeep();
    } else if (Status == AutoFightStatus::Check) {
        DecideOperate();
        // After a dodge the reports may stay, because UpdateKeep clears them when the course ends.
        if (Status != AutoFightStatus::Keep) EnterCheck();
    }
}

/// True when a prop has the ship's attention, which then heeds neither danger nor a pause.
bool AutoFight::ChaseScoreMatchProp() {
    const std::optional<LFloat> offset = FindPropOffset();
    // Within PvpSameLineDistance no order is given, yet the result is still true, so the ship
    // holds its place under the prop and the normal steering stays off.
    if (offset && Abs(*offset) > m_FightConfig->PvpSameLineDistance) Operate(*offset > 0 ? Right : Left);
    return offset.has_value();
}

void AutoFight::DecideOperate() {
    // Only danger to the ship's own cell calls for a dodge. Bullets bound for other cells merely
    // close off ways while cruising.
    if (m_Danger.InCell[CenterCell]) {
        Dodge(ScoreCells());
    } else {
        Cruise(ScoreCells());
    }
}

// Say DangerScore is 10 and one bullet is heading for cell 4 alone. That cell gets 10 + 1 + 1 =
// 12, the four straight neighbours get 1 for the shared row or column, and the corners stay at 0,
// so a diagonal dodge wins if it is within reach.
AutoFight::Scores AutoFight::ScoreCells() const {
    Scores scores{};
    for (const AutoFightDirection direction : AllDirections) {
        if (!CheckCanMove(ShipPos() + Step(direction))) scores[ToInt(direction)] += OutOfReachScore;
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        if (m_Danger.InCell[cell]) scores[cell] += m_FightConfig->DangerScore;
        scores[cell] += m_Danger.RowHits[cell / GridSide] + m_Danger.ColumnHits[cell % GridSide];
    }
    return scores;
}

// Takes a copy of the scores, as it adds the edge penalties to it. Near a corner the penalties add
// up: close to the left and lower edges, LeftBack gets SideRangeScore twice.
void AutoFight::Dodge(Scores scores) {
    // A ship that is already near an edge would rather not flee toward it.
    const FightConfig& config = *m_FightConfig;
    const auto avoid = [&](std::initializer_list<AutoFightDirection> side) {
        for (const AutoFightDirection direction : side) scores[ToInt(direction)] += config.SideRangeScore;
    };
    const LVector2 ship = ShipPos();
    if (ship.x < config.SideRangeX.x) avoid({LeftFront, Left, LeftBack});
    if (ship.x > config.SideRangeX.y) avoid({RightFront, Right, RightBack});
    if (ship.y < config.SideRangeY.x) avoid({LeftBack, Back, RightBack});
    if (ship.y > config.SideRangeY.y) avoid({LeftFront, Front, RightFront});

    const auto scoreOf = [&](AutoFightDirection direction) { return scores[ToInt(direction)]; };
    const int lowest = scoreOf(std::ranges::min(AllDirections, {}, scoreOf));
    ScratchList<AutoFightDirection> safest;
    // Collects all ties for the lowest score. The list cannot be empty, since the direction that
    // gave the minimum is in it.
    for (const AutoFightDirection direction : AllDirections) {
        if (scoreOf(direction) == lowest) safest.push_back(direction);
    }
    // Comes before EnterKeep: Operate stores the direction that UpdateKeep repeats, and the two
    // random draws keep a fixed order.
    PveOperateRandom(safest);
    EnterKeep();
}

void AutoFight::Cruise(const Scores& scores) {
    const LVector2 ship = ShipPos();
    const LFloat abovePreferred = ship.y - m_FightConfig->AutoFightPreferPos;
    if (Abs(abovePreferred) > PreferredHeightMargin) {
        const AutoFightDirection towardPreferred = abovePreferred > 0 ? Back : Front;
        if (IsFree(scores, towardPreferred)) Operate(towardPreferred);
        // Returns even when the way is blocked, so there is no sideways move until the height is
        // within the margin.
        return;
    }
    // An enemy is already straight ahead, so the ship stays in line with it.
    if (MidAttack) return;

    // Toward an enemy, the left one first; when there is no way to it, toward the middle.
    ScratchList<AutoFightDirection> ways;
    // With enemies on both sides LeftAttack makes toRight false, so the left wins; toRight is true
    // only if the right lane alone is occupied.
    if (LeftAttack || RightAttack) ways = FreeWays(scores, /*toRight=*/!LeftAttack);
    // At x 600 the ship drifts right, at 900 left, and at 700 it stays where it is.
    if (ways.empty() && (ship.x < MiddleMinX || ship.x > MiddleMaxX)) {
        ways = FreeWays(scores, /*toRight=*/ship.x < MiddleMinX);
    }
    if (!ways.empty()) PveOperateRandom(ways);
}

// Needs at least one candidate. For three it draws 1 to 3 and shifts that to index 0 to 2.
void AutoFight::PveOperateRandom(std::span<const AutoFightDirection> candidates) {
    const int drawn = GetRandom(1, Count(candidates) + 1) - 1;
    Operate(candidates[drawn]);
}

void AutoFight::EnterKeep() {
    Status = AutoFightStatus::Keep;
    m_KeepFrame = DrawKeepFrames();
}

// Orders first and counts afterwards, so a dodge is repeated at least once. A count of 3 gives
// three repeats after the dodge's own order, unless the edge of the field ends it sooner.
void AutoFight::UpdateKeep() {
    Operate(m_CurDirection);
    --m_KeepFrame;
    if (m_KeepFrame <= 0 || !CheckKeepCanMove()) EnterCheck();
}

bool AutoFight::CheckCanMove(LVector2 pos) const {
    const LVector2 rangeX = ReachX();
    const LVector2 rangeY = World->HeroSystem->GetPlayerPosRangeY(EntityTeam::A);
    return rangeX.x <= pos.x && pos.x <= rangeX.y && rangeY.x <= pos.y && pos.y <= rangeY.y;
}

// Two steps: the one just ordered, and the next.
bool AutoFight::CheckKeepCanMove() const { return CheckCanMove(ShipPos() + Step(m_CurDirection) * 2); }

}  // namespace tavro
