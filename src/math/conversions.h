/*
 * Converts vectors and rectangles between fixed-point numbers, 32-bit integers and glm's types.
 * Integers count whole units, so going to fixed-point multiplies by 1000 and coming back drops the
 * fraction. Floats enter through ToLFloat and leave through ToFloat, so a round trip may change
 * the last digits.
 */
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "math/int_vectors.h"
#include "math/lrect.h"

// The border between the fight's numbers and the engine's. What comes in from a float keeps only 32 bits.

namespace tavro {

struct FloatRect {
    glm::vec2 Position;
    glm::vec2 Size;
};

using LMath::ToLFloat;

// Between fixed-point and integer vectors.

constexpr LVector2 ToLVector2(LVector2Int v) { return {v.x, v.y}; }
constexpr LVector3 ToLVector3(LVector3Int v) { return {v.x, v.y, v.z}; }
// Truncates toward zero, unlike Floor: -1.5 becomes -1 here and -2 there, so the two are not
// interchangeable for negative coordinates.
constexpr LVector2Int ToLVector2Int(LVector2 v) { return {v.x.ToInt(), v.y.ToInt()}; }
constexpr LVector3Int ToLVector3Int(LVector3 v) { return {v.x.ToInt(), v.y.ToInt(), v.z.ToInt()}; }
constexpr LVector2Int Floor(LVector2 v) { return {LMath::FloorToInt(v.x), LMath::FloorToInt(v.y)}; }
constexpr LVector3Int Floor(LVector3 v) {
    return {LMath::FloorToInt(v.x), LMath::FloorToInt(v.y), LMath::FloorToInt(v.z)};
}

// From the engine.

inline LVector2 ToLVector2(glm::ivec2 v) { return {v.x, v.y}; }
inline LVector3 ToLVector3(glm::ivec3 v) { return {v.x, v.y, v.z}; }
inline LVector2Int ToLVector2Int(glm::ivec2 v) { return {v.x, v.y}; }
inline LVector3Int ToLVector3Int(glm::ivec3 v) { return {v.x, v.y, v.z}; }
inline LVector2 ToLVector2(glm::vec2 v) { return {ToLFloat(v.x), ToLFloat(v.y)}; }
inline LVector3 ToLVector3(glm::vec3 v) { return {ToLFloat(v.x), ToLFloat(v.y), ToLFloat(v.z)}; }
// Drops the height: the engine's z becomes the plane's y, which ToVector3XZ puts back into z.
inline LVector2 ToLVector2XZ(glm::vec3 v) { return {ToLFloat(v.x), ToLFloat(v.z)}; }

// To the engine.

inline glm::ivec2 ToVector2Int(LVector2Int v) { return {v.x, v.y}; }
inline glm::ivec3 ToVector3Int(LVector3Int v) { return {v.x, v.y, v.z}; }
inline glm::vec2 ToVector2(LVector2 v) { return {v.x.ToFloat(), v.y.ToFloat()}; }
/// Each coordinate truncated toward zero.
inline glm::vec2 ToWholeUnits(LVector2 v) { return {v.x.ToInt(), v.y.ToInt()}; }
inline glm::vec3 ToVector3(LVector3 v) { return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()}; }
inline glm::vec3 ToVector3(LVector2 v) { return ToVector3(LVector3(v)); }
// (3, 4) with the default height becomes (3, 0, 4).
inline glm::vec3 ToVector3XZ(LVector2 v, LFloat y = 0) { return ToVector3(LVector3(v.x, y, v.y)); }
inline FloatRect ToRect(const LRect& rect) { return {ToVector2(rect.position()), ToVector2(rect.size())}; }

}  // namespace tavro
