#pragma once

#include "core/log.h"
#include "fight/framework/base_entity.h"

namespace tavro {

/// Puts a prediction back where its entity really is, and says so.
inline void ForceCorrectTo(const BaseEntity& entity, CTransform2D& prediction) {
    prediction.Pos = entity.Transform.Pos;
    Log::Info("<color=#C55C4B>ForceCorrect!</color>");
}

}  // namespace tavro
