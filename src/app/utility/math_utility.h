#pragma once

#include "platform/engine/geometry.h"

namespace tavro {

class MathUtility {
public:
    /// `position` turned by `angle` degrees about the `axis` that runs through `center`.
    static Vector3 RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle);
};

}  // namespace tavro
