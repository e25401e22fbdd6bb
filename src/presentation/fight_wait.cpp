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

void FightWait::Watch(const FightComponent* fight, bool hasFightEnded, Clock::time_point now) {
    m_Now = now;
    // From the first frame that finds the fight lost: one in which the client was stopped for a while is no wait.
    const bool wasFighting = std::exchange(m_IsFighting, fight && fight->IsSimulating());
    if (wasFighting && !m_IsFighting) m_Since = now;
    m_HasFightEnded = hasFightEnded;
    if (!WaitsForAPartner(fight)) {
        m_PartnerSince.reset();
    } else if (!m_PartnerSince) {
        m_PartnerSince = now;
    }
}

bool FightWait::ShouldTellHowToJoin() {
    if (m_HasToldHowToJoin || !m_PartnerSince || m_Now - *m_PartnerSince < BeforeTellingHowToJoin) return false;
    m_HasToldHowToJoin = true;
    return true;
}

}  // namespace tavro
