/*
 * Shrinks a model at an even rate while m_StartScale is set.
 */
#include "fight/entities/team/scaled_model.h"

#include "fight/framework/records/fight_config.h"

namespace tavro {

void ScaledModel::HandleStartScale(const FightConfig& config, LFloat deltaTime) {
    if (!m_StartScale) return;
    // Going from 3 to 1 in 2 seconds takes 1 per second.
    const LFloat rate = (config.LevelStartHeroScale - 1) / config.LevelStartHeroScaleTime;
    PrefabScale -= rate * deltaTime;
    if (PrefabScale <= 1) {
        PrefabScale = 1;
        m_StartScale = false;
    }
}

}  // namespace tavro
