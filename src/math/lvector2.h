#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "math/lfloat.h"

namespace tavro {

struct LVector3;

/// A position, speed, direction or size in the fight.
///
/// Scaling is one plain 64-bit product and one division, so it differs from LFloat's product when that overflows.
struct LVector2 {
    static const LVector2 zero, one, half, up, down, right, left;

    /// Four quarter-turn matrices, row by row.
    static constexpr std::array<int32_t, 16> Rotations = {1, 0, 0, 1, 0, 1, -1, 0, -1, 0, 0, -1, 0, -1, 1, 0};
    static constexpr int32_t ROTATE_CW_90 = 1;
    static constexpr int32_t ROTATE_CW_180 = 2;
    static constexpr int32_t ROTATE_CW_270 = 3;
    static constexpr int32_t ROTATE_CW_360 = 4;

    constexpr LVector2() = default;
    constexpr LVector2(LFloat x, LFloat y) : x(x), y(y) {}
    constexpr LVector2(WholeNumber auto x, WholeNumber auto y) : x(x), y(y) {}
    /// Raw values, whatever the flag says. Raw() reads better.
    constexpr explicit LVector2(bool isUseRawVal, int64_t x, int64_t y) : x(isUseRawVal, x), y(isUseRawVal, y) {}
    static constexpr LVector2 Raw(int64_t x, int64_t y) { return LVector2(true, x, y); }

    LFloat& operator[](int32_t index);
    LFloat operator[](int32_t index) const { return LVector2(*this)[index]; }

    /// (x, 0, y).
    LVector3 ToInt3() const;

    constexpr int64_t rawSqrMagnitude() const { return x._val * x._val + y._val * y._val; }
    constexpr LFloat sqrMagnitude() const { return LFloat::Raw(rawSqrMagnitude() / LFloat::Precision); }
    LFloat magnitude() const;

    /// The zero vector stays zero.
    LVector2 normalized() const;
    void Normalize() { *this = normalized(); }

    /// Turned by degrees from the x axis toward the y axis.
    LVector2 Rotate(LFloat deg) const;
    /// Turned clockwise by quarter turns, which must not be negative.
    static LVector2 Rotate(LVector2 v, int32_t quarterTurns);

    static constexpr LFloat Dot(LVector2 u, LVector2 v) {
        return LFloat::Raw((u.x._val * v.x._val + u.y._val * v.y._val) / LFloat::Precision);
    }
    static constexpr LFloat Cross(LVector2 a, LVector2 b) {
        return LFloat::Raw((a.x._val * b.y._val - a.y._val * b.x._val) / LFloat::Precision);
    }
    /// The unsigned angle in degrees.
    static LFloat Angle(LVector2 from, LVector2 to);

    static constexpr LVector2 Min(LVector2 a, LVector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr LVector2 Max(LVector2 a, LVector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    constexpr void Min(LVector2 other) { *this = Min(*this, other); }
    constexpr void Max(LVector2 other) { *this = Max(*this, other); }

    /// Not clamped, and unlike LMath::Lerp not cut to 32 bits.
    static constexpr LVector2 Lerp(LVector2 a, LVector2 b, LFloat f) { return a + (b - a) * f; }

    /// The point at `t` of the curve with these control points. Allocates only for unusually many points.
    static LVector2 Bezier(LFloat t, std::span<const LVector2> points);
    /// The same with t's raw value counted in millionths.
    static LVector2 BezierHighPrecision(LFloat t, std::span<const LVector2> points);

    constexpr bool Equals(LVector2 other) const { return *this == other; }
    constexpr int32_t GetHashCode() const { return Low32(x._val) * 49157 + Low32(y._val) * 98317; }
    std::string ToString() const;

    friend constexpr bool operator==(LVector2 a, LVector2 b) = default;
    friend constexpr LVector2 operator-(LVector2 v) { return {-v.x, -v.y}; }
    friend constexpr LVector2 operator+(LVector2 a, LVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr LVector2 operator-(LVector2 a, LVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr LVector2 operator*(LVector2 v, int32_t n) { return {v.x * n, v.y * n}; }
    friend constexpr LVector2 operator*(int32_t n, LVector2 v) { return v * n; }
    friend constexpr LVector2 operator/(LVector2 v, int32_t n) { return {v.x / n, v.y / n}; }
    friend constexpr LVector2 operator*(LVector2 v, LFloat f) {
        return Raw(v.x._val * f._val / LFloat::Precision, v.y._val * f._val / LFloat::Precision);
    }
    friend constexpr LVector2 operator*(LFloat f, LVector2 v) { return v * f; }
    friend constexpr LVector2 operator/(LVector2 v, LFloat f) {
        return {v.x * LFloat::Precision / f._val, v.y * LFloat::Precision / f._val};
    }
    friend void operator*(LVector2, std::floating_point auto) = delete;
    friend void operator*(std::floating_point auto, LVector2) = delete;
    friend void operator/(LVector2, std::floating_point auto) = delete;

    constexpr LVector2& operator+=(LVector2 other) { return *this = *this + other; }
    constexpr LVector2& operator-=(LVector2 other) { return *this = *this - other; }
    constexpr LVector2& operator*=(auto factor) { return *this = *this * factor; }
    constexpr LVector2& operator/=(auto divisor) { return *this = *this / divisor; }

    LFloat x;
    LFloat y;
};
TAVRO_RECORD(LVector2, Named("_x", x._val), Named("_y", y._val));

inline constexpr LVector2 LVector2::zero{0, 0};
inline constexpr LVector2 LVector2::one{1, 1};
inline constexpr LVector2 LVector2::half{LFloat::half, LFloat::half};
inline constexpr LVector2 LVector2::up{0, 1};
inline constexpr LVector2 LVector2::down{0, -1};
inline constexpr LVector2 LVector2::right{1, 0};
inline constexpr LVector2 LVector2::left{-1, 0};

// Quarter and half turns.
constexpr LVector2 RightVec(LVector2 v) { return {v.y, -v.x}; }
constexpr LVector2 LeftVec(LVector2 v) { return {-v.y, v.x}; }
constexpr LVector2 BackVec(LVector2 v) { return -v; }

namespace detail {
[[noreturn]] void ThrowBadVectorIndex(int32_t index);
}

}  // namespace tavro
