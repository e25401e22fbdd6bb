#pragma once

#include <memory>

#include "fight/framework/base_system.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "fight/framework/records/enums/level_enums.h"

namespace tavro {

struct FightResult;

/// Decides when the fight is over and who won, then stops the simulation and builds the result.
class ProcedureSystem final : public BaseSystem {
public:
    std::string_view ClassName() const override { return "ProcedureSystem"; }
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;

    // The first two may start the wait between the decision and the settlement.
    bool CheckFightDefeat();
    bool CheckFightVictory();
    bool CheckExtraDefeat(LevelExtraDefeatType type) const;

    // These end the fight at once, unless it is settled already.
    void SettleVictory();
    void SettleDefeat();

    void SetFightResult();

    int32_t VictoryTeam = 0;                          ///< 1 when team A has won, 2 when it has lost.
    std::shared_ptr<tavro::FightResult> FightResult;  ///< Null until the fight is settled.
    tavro::SettleResult SettleResult = SettleResult::NoSettle;
    bool TeamAAllDead = false;
    bool TeamBAllDead = false;
    bool DefeatByProp = false;
    bool VictoryByProp = false;

private:
    tavro::SettleResult Decide();
    void Settle(tavro::SettleResult result);
    void StartSettleDelay();
    bool IsOutOfTime() const;
    bool LeadsScoreMatch() const;
    LFloat BossDamage() const;
    LFloat TeamADamage() const;

    LFloat m_SettleDelay;
};

}  // namespace tavro
