/*
 * Gives two integer vector types their shared arithmetic through one base template. The arithmetic
 * operators hand a function to the derived type's Combine, which applies it to each pair of
 * components, and lengths go from sqrMagnitude through the fixed-point root. Equality, hashing and
 * indexing are written out per type.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "math/lmath.h"

// Whole-number grid vectors. Their arithmetic is 32-bit and wraps; their lengths are fixed-point, rounded down.

namespace tavro {

/// The scalar functions that the integer vectors are built on.
struct IntVectorMath {
    static constexpr int32_t Min(int32_t a, int32_t b) { return LMath::Min(a, b); }
    static constexpr int32_t Max(int32_t a, int32_t b) { return LMath::Max(a, b); }
    static LFloat Sqrt(LFloat value) { return LMath::Sqrt(value); }
};

/// What the two- and three-component vectors share. `Vector` supplies Combine and sqrMagnitude.
template <class Vector>
struct IntVector {
    using Mathf = IntVectorMath;

    // The squared length enters the root as whole units: (1, 1) gives 2, whose root is 1.414. The
    // sum of squares has to fit 32 bits, which for a single nonzero component means at most 46340.
    LFloat magnitude() const { return Mathf::Sqrt(Self().sqrMagnitude()); }
    static LFloat Distance(Vector a, Vector b) { return (a - b).magnitude(); }

    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector Min(Vector a, Vector b) { return Vector::Combine(a, b, Mathf::Min); }
    static constexpr Vector Max(Vector a, Vector b) { return Vector::Combine(a, b, Mathf::Max); }
    static constexpr Vector Scale(Vector a, Vector b) { return a * b; }
    constexpr void Scale(Vector scale) { Self() = Self() * scale; }
    /// The maximum wins when the bounds are reversed.
    constexpr void Clamp(Vector min, Vector max) { Self() = Min(Max(Self(), min), max); }

    constexpr bool Equals(Vector other) const { return Self() == other; }

    friend constexpr Vector operator+(Vector a, Vector b) { return Vector::Combine(a, b, std::plus()); }
    friend constexpr Vector operator-(Vector a, Vector b) { return Vector::Combine(a, b, std::minus()); }
    // A product per component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector operator*(Vector a, Vector b) { return Vector::Combine(a, b, std::multiplies()); }
    // Combine wants two vectors, so `a` is passed twice and the second component is ignored.
    friend constexpr Vector operator*(Vector a, int32_t n) {
        return Vector::Combine(a, a, [n](int32_t component, int32_t) { return component * n; });
    }

private:
    // The cast is valid only if a type derives from IntVector of itself, as both vectors below do.
    constexpr Vector& Self() { return static_cast<Vector&>(*this); }
    constexpr const Vector& Self() const { return static_cast<const Vector&>(*this); }
};

struct LVector2Int : IntVector<LVector2Int> {
    static const LVector2Int zero, one, up, down, left, right;

    constexpr LVector2Int() = default;
    constexpr LVector2Int(int32_t x, int32_t y) : x(x), y(y) {}
    constexpr void Set(int32_t newX, int32_t newY) { *this = {newX, newY}; }

    int32_t& operator[](int32_t index);
    // Indexes a copy, so the const form shares the range check and returns a value, not a
    // reference.
    int32_t operator[](int32_t index) const { return LVector2Int(*this)[index]; }

    constexpr int32_t sqrMagnitude() const { return x * x + y * y; }
    static constexpr LVector2Int Combine(LVector2Int a, LVector2Int b, auto op) { return {op(a.x, b.x), op(a.y, b.y)}; }

    friend constexpr bool operator==(LVector2Int a, LVector2Int b) { return a.x == b.x && a.y == b.y; }
    // Different vectors can collide: (0, 1) and (4, 0) both give 4, so equality has to decide.
    constexpr int32_t GetHashCode() const { return x ^ (y << 2); }
    std::string ToString() const;

    int32_t x = 0;
    int32_t y = 0;
};

struct LVector3Int : IntVector<LVector3Int> {
    static const LVector3Int zero, one, up, down, left, right;

    constexpr LVector3Int() = default;
    constexpr LVector3Int(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
    constexpr void Set(int32_t newX, int32_t newY, int32_t newZ) { *this = {newX, newY, newZ}; }

    // z keeps its initializer and becomes 0. Both conversions must be spelled out, and the way
    // back drops z.
    constexpr explicit LVector3Int(LVector2Int v) : x(v.x), y(v.y) {}
    constexpr explicit operator LVector2Int() const { return {x, y}; }

    int32_t& operator[](int32_t index);
    int32_t operator[](int32_t index) const { return LVector3Int(*this)[index]; }

    constexpr int32_t sqrMagnitude() const { return x * x + y * y + z * z; }
    static constexpr LVector3Int Combine(LVector3Int a, LVector3Int b, auto op) {
        return {op(a.x, b.x), op(a.y, b.y), op(a.z, b.z)};
    }

    friend constexpr bool operator==(LVector3Int a, LVector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    // The shifts spread y and z over other bits than x: (1, 2, 32) gives 1 ^ 32 ^ 0 ^ 2 ^ 0 = 35.
    constexpr int32_t GetHashCode() const { return x ^ (y << 4) ^ (y >> 28) ^ (z >> 4) ^ (z << 28); }
    /// `format` applies to each component, and is what follows the colon of a placeholder: "03d", "x".
    std::string ToString(std::string_view format = "") const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

// The constants are only declared inside the class, where the type is still incomplete, and get
// their values here.
inline constexpr LVector2Int LVector2Int::zero{0, 0};
inline constexpr LVector2Int LVector2Int::one{1, 1};
inline constexpr LVector2Int LVector2Int::up{0, 1};
inline constexpr LVector2Int LVector2Int::down{0, -1};
inline constexpr LVector2Int LVector2Int::left{-1, 0};
inline constexpr LVector2Int LVector2Int::right{1, 0};

inline constexpr LVector3Int LVector3Int::zero{0, 0, 0};
inline constexpr LVector3Int LVector3Int::one{1, 1, 1};
inline constexpr LVector3Int LVector3Int::up{0, 1, 0};
inline constexpr LVector3Int LVector3Int::down{0, -1, 0};
inline constexpr LVector3Int LVector3Int::left{-1, 0, 0};
inline constexpr LVector3Int LVector3Int::right{1, 0, 0};

}  // namespace tavro
