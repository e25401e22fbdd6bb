#include "presentation/fight_wait.h"

#include <utility>

#include "fight/framework/services/const_state_service.h"
#include "fight/framework/services/simulator_service.h"
#include "presentation/fight_component.h"

namespace tavro {
namespace {

/// Loaded, and not begun: a fight that has had frames and waits again has lost its server instead.
bool WaitsForAPartner(const FightComponent* fight) {
    const auto* constants = fight ? fight->GetLogicService<ConstStateService>() : nullptr;
    const auto* simulator = fight ? fight->GetLogicService<SimulatorService>() : nullptr;
    return constants && simulator && fight->IsInFight() && !simulator->IsSimulating &&
           constants->FightMode == FightMode::Multi && simulator->FrameRecord.empty();
}

}  // namespace

FightWait::Stage FightWait::StageOf(const FightComponent* fight, bool hasFightEnded) {
    if (hasFightEnded) return Stage::Ended;
    if (fight && fight->IsSimulating()) return Stage::Runs;
    return WaitsForAPartner(fight) ? Stage::WaitsForAPartner : Stage::Before;
}

void FightWait::Watch(Stage stage, Clock::time_point now) {
    m_Now = now;
    const Stage before = std::exchange(m_Stage, stage);
    // From the first frame that finds the fight lost: one in which the client was stopped for a while is no wait.
    if (before == Stage::Runs && stage != Stage::Runs && stage != Stage::Ended) m_Since = now;
    if (stage != Stage::WaitsForAPartner) {
        m_PartnerSince.reset();
    } else if (!m_PartnerSince) {
        m_PartnerSince = now;
    }
}

FightWait::Wait FightWait::Overdue() const {
    switch (m_Stage) {
        case Stage::Runs:
        case Stage::Ended: return Wait::Nothing;
        case Stage::WaitsForAPartner:
            return m_Now - *m_PartnerSince > LongestForAPartner ? Wait::Partner : Wait::Nothing;
        case Stage::Before: break;
    }
    if (!m_IsForTwo) return m_Now - m_Since > LongestForAFight ? Wait::Fight : Wait::Nothing;
    return m_Now - m_Since > LongestForASeat ? Wait::Seat : Wait::Nothing;
}

bool FightWait::ShouldTellHowToJoin() {
    if (m_HasToldHowToJoin || !m_PartnerSince || m_Now - *m_PartnerSince < BeforeTellingHowToJoin) return false;
    m_HasToldHowToJoin = true;
    return true;
}

}  // namespace tavro
