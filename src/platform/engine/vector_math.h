#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/geometry.h"

// The engine's rules for float vectors and rotations. Angles are in degrees.

namespace tavro {

using Quaternion = glm::quat;

/// A vector that is no longer than this counts as zero.
inline constexpr float VectorEpsilon = 1e-5f;

template <class Vector>
Vector Normalized(Vector vector) {
    const float length = glm::length(vector);
    return length > VectorEpsilon ? vector / length : Vector(0);
}

template <class Vector>
bool AreClose(Vector a, Vector b) {
    return glm::distance(a, b) < VectorEpsilon;
}
bool AreClose(Quaternion a, Quaternion b);

/// Turns about z, then about x, then about y.
Quaternion FromEulerAngles(Vector3 degrees);
/// Each from 0 up to 360.
Vector3 ToEulerAngles(Quaternion rotation);

/// The least turn from one rotation to the other.
float AngleBetween(Quaternion a, Quaternion b);

}  // namespace tavro
