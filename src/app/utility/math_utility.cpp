/*
 * Turns a point about an axis with a quaternion.
 */
#include "app/utility/math_utility.h"

#include <glm/gtc/quaternion.hpp>

namespace tavro {

Vector3 MathUtility::RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
    // Normalizing a zero axis would divide by zero and spread NaN through the result.
    if (glm::length(axis) == 0) return position;
    return center + glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * (position - center);
}

}  // namespace tavro
