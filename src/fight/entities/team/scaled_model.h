#pragma once

#include "fight/framework/records/records_fwd.h"
#include "math/lfloat.h"

namespace tavro {

/// The size of a ship's or hero's model, which enters a level enlarged and shrinks to 1 as the level starts.
class ScaledModel {
public:
    void SetScale(LFloat scale) { PrefabScale = scale; }

    LFloat PrefabScale;

protected:
    void HandleStartScale(const FightConfig& config, LFloat deltaTime);

    bool m_StartScale = false;  ///< The model is shrinking.
};

}  // namespace tavro
