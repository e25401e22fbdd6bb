#pragma once

#include <string>

#include "math/lfloat.h"
#include "math/lvector2.h"

namespace tavro {

/// Three fixed-point components, for configuration values and what is handed to the presentation.
struct LVector3 {
    static const LVector3 zero, one, half, forward, up, right, back, down, left;

    constexpr LVector3() = default;
    constexpr LVector3(LFloat x, LFloat y, LFloat z) : x(x), y(y), z(z) {}
    constexpr LVector3(WholeNumber auto x, WholeNumber auto y, WholeNumber auto z) : x(x), y(y), z(z) {}
    /// Raw values, whatever the flag says. Raw() reads better.
    constexpr explicit LVector3(bool isUseRawVal, int64_t x, int64_t y, int64_t z)
        : x(isUseRawVal, x), y(isUseRawVal, y), z(isUseRawVal, z) {}
    static constexpr LVector3 Raw(int64_t x, int64_t y, int64_t z) { return LVector3(true, x, y, z); }

    constexpr LVector3(LVector2 v) : x(v.x), y(v.y) {}
    constexpr operator LVector2() const { return {x, y}; }

    LFloat& operator[](int32_t index);
    LFloat operator[](int32_t index) const { return LVector3(*this)[index]; }

    constexpr LFloat sqrMagnitude() const { return Dot(*this, *this); }
    LFloat magnitude() const;
    LVector3 abs() const;

    /// Truncates differently from Normalize: the two are not interchangeable.
    LVector3 normalized() const;
    /// Gives this vector a new length. The zero vector stays zero.
    LVector3 Normalize(LFloat newMagn = 1);

    /// A unit vector in the x-z plane. Zero degrees turns (x, z) into (z, -x).
    LVector3 RotateY(LFloat degree) const;

    /// The sum of the raw products, not yet divided by 1000.
    static constexpr int64_t RawDot(LVector3 a, LVector3 b) {
        return a.x._val * b.x._val + a.y._val * b.y._val + a.z._val * b.z._val;
    }
    static constexpr LFloat Dot(LVector3 a, LVector3 b) { return LFloat::Raw(RawDot(a, b) / LFloat::Precision); }
    static constexpr LVector3 Cross(LVector3 a, LVector3 b) {
        return {LVector2::Cross({a.y, a.z}, {b.y, b.z}), LVector2::Cross({a.z, a.x}, {b.z, b.x}),
                LVector2::Cross({a.x, a.y}, {b.x, b.y})};
    }

    /// Not clamped, and unlike LMath::Lerp not cut to 32 bits.
    static constexpr LVector3 Lerp(LVector3 a, LVector3 b, LFloat f) { return a + (b - a) * f; }

    constexpr bool Equals(LVector3 other) const { return *this == other; }
    constexpr int32_t GetHashCode() const {
        return (Low32(x._val) * 73856093) ^ (Low32(y._val) * 19349663) ^ (Low32(z._val) * 83492791);
    }
    std::string ToString() const;

    friend constexpr bool operator==(LVector3 a, LVector3 b) = default;
    friend constexpr LVector3 operator-(LVector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr LVector3 operator+(LVector3 a, LVector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr LVector3 operator-(LVector3 a, LVector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr LVector3 operator*(LVector3 a, LVector3 b) {
        constexpr int64_t unit = LFloat::Precision;
        return {a.x * b.x._val / unit, a.y * b.y._val / unit, a.z * b.z._val / unit};
    }
    friend constexpr LVector3 operator*(LVector3 v, LFloat f) { return v * LVector3(f, f, f); }
    friend constexpr LVector3 operator*(LFloat f, LVector3 v) { return v * f; }
    friend constexpr LVector3 operator/(LVector3 v, LFloat f) {
        constexpr int64_t unit = LFloat::Precision;
        return {v.x * unit / f._val, v.y * unit / f._val, v.z * unit / f._val};
    }

    LFloat x;
    LFloat y;
    LFloat z;
};
TAVRO_RECORD(LVector3, Named("_x", x._val), Named("_y", y._val), Named("_z", z._val));

inline constexpr LVector3 LVector3::zero{0, 0, 0};
inline constexpr LVector3 LVector3::one{1, 1, 1};
inline constexpr LVector3 LVector3::half{LFloat::half, LFloat::half, LFloat::half};
inline constexpr LVector3 LVector3::forward{0, 0, 1};
inline constexpr LVector3 LVector3::up{0, 1, 0};
inline constexpr LVector3 LVector3::right{1, 0, 0};
inline constexpr LVector3 LVector3::back{0, 0, -1};
inline constexpr LVector3 LVector3::down{0, -1, 0};
inline constexpr LVector3 LVector3::left{-1, 0, 0};

}  // namespace tavro
