#pragma once

#include "fight/entities/team/hero_team_entity.h"

namespace tavro {

/// A companion with a gauge that fills over time and pays for the skill that its player asks for.
class ChargingEntity : public HeroTeamEntity {
public:
    /// The size of a gauge before level rules, and the unit in which casts are paid.
    static constexpr int32_t ChargePoint = 1000;

    /// Running out of hit points does not end it.
    void DoDie() override {}

    /// Never drains the gauge, and sounds a signal when it becomes full.
    void AddPoint(LFloat val);

    LFloat Point;
    int32_t MaxPoint = 0;
    LFloat AddPointRate;  ///< Every gain is multiplied by 1 + this.

protected:
    void InitGauge(LFloat startPoint, int32_t maxPoint, LFloat addPointRate);
    /// The gauge stands still before the level starts and after it is won.
    void ChargeOverTime(LFloat pointsPerSecond, LFloat deltaTime);

    virtual bool HasSkillToCharge() const = 0;
};

}  // namespace tavro
