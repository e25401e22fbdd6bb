/*
 * Compares rotations and converts them to and from angles about the axes, with guards where
 * rounding or a vertical view would spoil the result.
 */
#include "platform/engine/vector_math.h"

#include <algorithm>
#include <cmath>

namespace tavro {
namespace {

constexpr float AlmostOne = 1 - 1e-6f;

float ToPositiveDegrees(float radians) { return std::fmod(glm::degrees(radians) + 360, 360.0f); }

}  // namespace

bool AreClose(Quaternion a, Quaternion b) { return glm::dot(a, b) > AlmostOne; }

Quaternion FromEulerAngles(Vector3 degrees) {
    const Vector3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 ToEulerAngles(Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    // Rounding may push the value just past 1, where `asin` gives NaN. Since x comes from `asin`,
    // it stays within a quarter turn: angles of 100, 0, 0 come back as 80, 180, 180.
    const float sineOfX = std::clamp(-axes[2].y, -1.0f, 1.0f);
    const float x = ToPositiveDegrees(std::asin(sineOfX));

    // Straight up or down, the other two turns are about one axis, and y takes them both.
    if (std::abs(sineOfX) > AlmostOne) return {x, ToPositiveDegrees(std::atan2(-axes[0].z, axes[0].x)), 0};
    return {x, ToPositiveDegrees(std::atan2(axes[2].x, axes[2].z)),
            ToPositiveDegrees(std::atan2(axes[0].y, axes[1].y))};
}

float AngleBetween(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, so the sign is dropped. Turns below
    // about 0.16 degrees count as 0.
    const float cosineOfHalf = std::abs(glm::dot(a, b));
    return cosineOfHalf > AlmostOne ? 0 : glm::degrees(2 * std::acos(cosineOfHalf));
}

}  // namespace tavro
