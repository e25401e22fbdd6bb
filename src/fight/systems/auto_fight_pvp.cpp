// Automatic steering in a Pvp level: chase a contested prop when one is near, else seek or shun the opponent's line.

#include "core/checked.h"
#include "fight/entities/game_player.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/world_system.h"
#include "fight/systems/auto_fight.h"
#include "fight/systems/hero_system.h"
#include "math/lmath.h"

namespace tavro {
namespace {

/// No move is begun toward an edge that is this near.
constexpr int EdgeMargin = 100;

}  // namespace

void AutoFight::UpdatePvp() {
    if (m_KeepFrame > 0) {
        --m_KeepFrame;
        Operate(m_CurDirection);
    } else if (const std::optional<LFloat> propOffset = FindPropOffset()) {
        if (Abs(*propOffset) > m_FightConfig->PvpSameLineDistance) PvpOperateRandom(/*right=*/*propOffset > 0);
    } else {
        PlayLanes();
    }
}

void AutoFight::PlayLanes() {
    const LFloat ownHp = World->HeroSystem->GetTotalHpPercent(m_BelongPlayer->EntityTeam);
    const LFloat hostileHp = World->HeroSystem->GetTotalHpPercent(m_BelongPlayer->GetHostileTeam());
    if (hostileHp == 0) return;
    const GamePlayer& opponent = Require(m_BelongPlayer->GetPvpHostilePlayer(), "the opposing player");

    // A roll of 0 seeks even when the probability is 0.
    const int roll = GetRandom(0, 100);
    const bool seeksLine = roll <= SameLineProbability(opponent, ownHp / hostileHp);

    const LFloat x = ShipPos().x;
    const LVector2 reach = ReachX();
    const bool hasRoomLeft = x - reach.x > EdgeMargin;
    const bool hasRoomRight = reach.y - x > EdgeMargin;
    const LFloat toOpponent = opponent.Transform.Pos.x - x;

    if (Abs(toOpponent) > m_FightConfig->PvpSameLineDistance) {
        const LFloat wanted = seeksLine ? toOpponent : -toOpponent;
        if (wanted > 0 && hasRoomRight) PvpOperateRandom(/*right=*/true);
        if (wanted < 0 && hasRoomLeft) PvpOperateRandom(/*right=*/false);
    } else if (!seeksLine && (hasRoomLeft || hasRoomRight)) {
        const bool right = hasRoomLeft && hasRoomRight ? GetRandom(1, 3) == 1 : hasRoomRight;
        PvpOperateRandom(right);
    }
}

/// In percent. The stronger the ship, the keener it is to face its opponent.
LFloat AutoFight::SameLineProbability(const GamePlayer& opponent, LFloat hpRatio) const {
    const FightConfig& config = *m_FightConfig;
    if (m_BelongPlayer->AiStrongTime > 0) return config.PvpAiStrongSameLineProbability;
    if (opponent.AiStrongTime > 0) return config.PvpAiWeakSameLineProbability;
    if (hpRatio >= config.PvpAiStrongHpRatio) return config.PvpAiStrongSameLineProbability;
    if (hpRatio <= config.PvpAiWeakHpRatio) return config.PvpAiWeakSameLineProbability;
    return config.PvpAiNormalSameLineProbability;
}

void AutoFight::PvpOperateRandom(bool right) {
    using enum AutoFightDirection;
    const LVector2 range = World->HeroSystem->GetPlayerPosRangeY(m_BelongPlayer->EntityTeam);
    const LFloat y = ShipPos().y;

    ScratchList<AutoFightDirection> candidates;
    candidates.push_back(right ? Right : Left);
    if (y - range.x > EdgeMargin) candidates.push_back(right ? RightBack : LeftBack);
    if (range.y - y > EdgeMargin) candidates.push_back(right ? RightFront : LeftFront);

    const int drawn = GetRandom(0, Count(candidates));
    m_KeepFrame = DrawKeepFrames();
    Operate(candidates[drawn]);
}

}  // namespace tavro
