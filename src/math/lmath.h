#pragma once

#include <span>

#include "math/lfloat.h"
#include "math/lvector2.h"
#include "math/lvector3.h"

/// The fight's function library. Nothing here uses floating point at run time. Easing is in math/easing.h.
namespace tavro::LMath {

// Coarse, and every recorded fight depends on exactly these values.
inline constexpr LFloat PIHalf = LFloat::Raw(1571);
inline constexpr LFloat PI = LFloat::Raw(3142);
inline constexpr LFloat Pi = PI;
inline constexpr LFloat PI2 = LFloat::Raw(6283);
inline constexpr LFloat Rad2Deg = 180 / PI;
inline constexpr LFloat Deg2Rad = PI / 180;

// Trigonometry, in radians, read from tables.

struct SineAndCosine {
    LFloat Sin;
    LFloat Cos;
};

LFloat Sin(LFloat radians);
LFloat Cos(LFloat radians);
SineAndCosine SinCos(LFloat radians);
LFloat Acos(LFloat value);
LFloat Asin(LFloat value);
LFloat Atan2(int32_t y, int32_t x);
inline LFloat Atan2(LFloat y, LFloat x) { return Atan2(Low32(y._val), Low32(x._val)); }

// Headings, in degrees counter-clockwise from +x.

/// Far more exact than multiplying by Deg2Rad.
constexpr LFloat ToRadians(LFloat degrees) { return degrees * PI / 180; }

/// The heading of a vector, from -180 to 180.
inline LFloat SignedDeg(LVector2 v) { return Atan2(v.y, v.x) * Rad2Deg; }

/// The same heading within [0, 360).
constexpr LFloat AbsDeg(LFloat degrees) {
    constexpr LFloat fullTurn = 360;
    const LFloat rest = LFloat::Raw(degrees._val % fullTurn._val);
    return rest < 0 ? rest + fullTurn : rest;
}

// Roots, rounded down. A negative value gives 0.

uint32_t Sqrt32(uint32_t a);
uint64_t Sqrt64(uint64_t a);
int32_t Sqrt(int32_t a);
/// The root is cut to a signed 32 bits, so it turns negative from 2^62.
int64_t Sqrt(int64_t a);
LFloat Sqrt(LFloat a);
constexpr LFloat Sqr(LFloat a) { return a * a; }

// Scalars.

template <WholeNumber T>
constexpr T Abs(T value) {
    return WrappingAbs(value);
}
constexpr LFloat Abs(LFloat value) { return LFloat::Raw(WrappingAbs(value._val)); }

template <WholeNumber T>
constexpr T Min(T a, T b) {
    return b < a ? b : a;
}
template <WholeNumber T>
constexpr T Max(T a, T b) {
    return b < a ? a : b;
}
constexpr LFloat Min(LFloat a, LFloat b) { return b < a ? b : a; }
constexpr LFloat Max(LFloat a, LFloat b) { return b < a ? a : b; }

/// Of no values, 0.
int32_t Min(std::span<const int32_t> values);
int32_t Max(std::span<const int32_t> values);
LFloat Min(std::span<const LFloat> values);
LFloat Max(std::span<const LFloat> values);

/// The bounds may be reversed; the minimum is tested first.
template <WholeNumber T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : Min(value, max);
}
constexpr LFloat Clamp(LFloat value, LFloat min, LFloat max) { return value < min ? min : Min(value, max); }
constexpr LFloat Clamp01(LFloat value) { return Clamp(value, LFloat::zero, LFloat::one); }

constexpr int32_t Sign(LFloat value) { return value.CompareTo(LFloat::zero); }
constexpr bool SameSign(LFloat a, LFloat b) { return a._val * b._val > 0; }

/// To whole units, halves toward zero.
LFloat Round(LFloat value);
constexpr int32_t FloorToInt(LFloat value) { return (value >= 0 ? value : value - LFloat::Raw(999)).ToInt(); }

/// Unlike LFloat's own conversions, these keep only 32 bits of the raw value.
LFloat ToLFloat(float value);
constexpr LFloat ToLFloat(WholeNumber auto value) { return LFloat::Raw(Low32(LFloat(value)._val)); }

/// Not clamped. The step from `a` is cut to 32 bits, unlike in the vectors' own Lerp.
constexpr LFloat Lerp(LFloat a, LFloat b, LFloat f) {
    return a + LFloat::Raw(Low32((b - a)._val * f._val / LFloat::Precision));
}
constexpr LVector2 Lerp(LVector2 a, LVector2 b, LFloat f) { return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)}; }
constexpr LVector3 Lerp(LVector3 a, LVector3 b, LFloat f) {
    return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), Lerp(a.z, b.z, f)};
}
constexpr LFloat InverseLerp(LFloat a, LFloat b, LFloat value) { return Clamp01((value - a) / (b - a)); }

/// `t` wrapped into [0, length]. A negative `t` gives 0.
constexpr LFloat Repeat(LFloat t, LFloat length) { return Clamp(t - length * (t / length).ToInt(), 0, length); }

/// 0 counts as one.
constexpr bool IsPowerOfTwo(int32_t x) { return (x & (x - 1)) == 0; }
int32_t CeilPowerOfTwo(int32_t x);

// Vectors.

constexpr LFloat Dot(LVector2 u, LVector2 v) { return LVector2::Dot(u, v); }
constexpr LFloat Dot2D(LVector2 u, LVector2 v) { return LVector2::Dot(u, v); }
constexpr LFloat Cross2D(LVector2 u, LVector2 v) { return LVector2::Cross(u, v); }
constexpr LFloat Dot(LVector3 a, LVector3 b) { return LVector3::Dot(a, b); }
constexpr LVector3 Cross(LVector3 a, LVector3 b) { return LVector3::Cross(a, b); }

/// The angle between two unit vectors, in radians.
inline LFloat AngleInt(LVector3 a, LVector3 b) { return Acos(Dot(a, b)); }

/// A step of at most `dt` from `from` to `to`.
LVector3 MoveTowards(LVector3 from, LVector3 to, LFloat dt);

/// A point of the frame with these axes and origin, in world terms.
LVector3 Transform(LVector3 point, LVector3 axisX, LVector3 axisY, LVector3 axisZ, LVector3 trans);
LVector3 Transform(LVector3 point, LVector3 axisX, LVector3 axisY, LVector3 axisZ, LVector3 trans, LVector3 scale);
/// The same for an upright frame that faces `forward`.
LVector3 Transform(LVector3 point, LVector3 forward, LVector3 trans);
LVector3 Transform(LVector3 point, LVector3 forward, LVector3 trans, LVector3 scale);

}  // namespace tavro::LMath

namespace tavro {

using LMath::Abs;

/// The heading of a vector in degrees, counter-clockwise from +x, within [0, 360).
inline LFloat ToDeg(LVector2 v) { return LMath::AbsDeg(LMath::SignedDeg(v)); }

}  // namespace tavro
