#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

#include "core/integer.h"
#include "core/record.h"

namespace tavro {

/// An integer that counts whole units beside an LFloat. Floats, flags and unsigned sizes are refused.
template <class T>
concept WholeNumber = std::signed_integral<T>;

/// The number type of all fight state: a signed 64-bit count of thousandths.
///
/// Every operation is a fixed sequence of integer steps, so it gives the same bits on every machine. Nothing checks
/// overflow, quotients truncate toward zero, and dividing by zero gives 0.
struct LFloat {
    static constexpr int64_t Precision = 1000;
    static constexpr int64_t HalfPrecision = 500;
    static constexpr float PrecisionFactor = 0.001f;
    static constexpr int64_t OverflowLimit = std::numeric_limits<int64_t>::max() / Precision;
    static constexpr bool IsWrapper = true;  ///< In JSON it is its raw integer.

    static const LFloat zero, one, negOne, half, hundred;
    static const LFloat EPSILON, INTERVAL_EPSI_LON;
    static const LFloat MaxValue, MinValue;

    constexpr LFloat() = default;

    /// Whole units: LFloat(5) is raw 5000. Only a 64-bit value, which may wrap, has to be converted explicitly.
    template <WholeNumber T>
    constexpr explicit(sizeof(T) > sizeof(int32_t)) LFloat(T units) : _val(int64_t{units} * Precision) {}

    /// Truncates. NaN gives 0 and a value out of range the nearer end, but positive infinity gives MinValue.
    template <std::floating_point T>
    constexpr explicit LFloat(T value) : _val(SaturatingCast<int64_t>(value * Precision)) {
        if (value * Precision == std::numeric_limits<T>::infinity()) _val = std::numeric_limits<int64_t>::min();
    }

    /// A raw value, whatever the flag says. Raw() reads better.
    constexpr explicit LFloat(bool /*isUseRawVal*/, int64_t raw) : _val(raw) {}

    /// Thousandths: Raw(1500) is 1.5.
    static constexpr LFloat Raw(int64_t raw) { return LFloat(true, raw); }

    // To whole units, toward zero. The narrower forms keep the low bits.
    constexpr int64_t ToLong() const { return _val / Precision; }
    constexpr int32_t ToInt() const { return Low32(ToLong()); }
    template <WholeNumber T>
    constexpr explicit operator T() const {
        return static_cast<T>(ToLong());
    }

    constexpr int32_t Floor() const { return Low32(ToLong() - (_val % Precision < 0)); }
    constexpr int32_t Ceil() const { return Low32(ToLong() + (_val % Precision > 0)); }

    // For drawing and text only. The cast to double multiplies in double, so it differs from ToDouble.
    constexpr float ToFloat() const { return static_cast<float>(_val) * PrecisionFactor; }
    constexpr double ToDouble() const { return ToFloat(); }
    constexpr explicit operator float() const { return ToFloat(); }
    constexpr explicit operator double() const { return static_cast<double>(_val) * double{PrecisionFactor}; }
    std::string ToString() const;

    constexpr bool Equals(LFloat other) const { return _val == other._val; }
    constexpr int32_t CompareTo(LFloat other) const { return (_val > other._val) - (_val < other._val); }
    constexpr int32_t GetHashCode() const { return Low32(_val); }

    /// a * b / 1000, with the larger factor split so that the product overflows only when the result does.
    static constexpr int64_t MulRawDivPrecision(int64_t a, int64_t b) {
        int64_t product = 0;
        if (!__builtin_mul_overflow(a, b, &product)) [[likely]]
            return product / Precision;

        const bool isFirstSmaller = static_cast<uint64_t>(WrappingAbs(a)) < static_cast<uint64_t>(WrappingAbs(b));
        const int64_t big = isFirstSmaller ? b : a;
        const int64_t small = isFirstSmaller ? a : b;
        return big / Precision * small + big % Precision * small / Precision;
    }

    /// a * 1000 / b, by a coarser step when the remainder is too large to scale.
    static constexpr int64_t MulPrecisionDivRaw(int64_t a, int64_t b) {
        if (a >= -OverflowLimit && a <= OverflowLimit) [[likely]]
            return SafeDiv(a * Precision, b);

        const int64_t remainder = SafeRem(a, b);
        const bool canScale = remainder >= -OverflowLimit && remainder <= OverflowLimit;
        const int64_t fraction = canScale ? SafeDiv(remainder * Precision, b) : SafeDiv(remainder, b / Precision);
        return SafeDiv(a, b) * Precision + fraction;
    }

    friend constexpr bool operator==(LFloat a, LFloat b) { return a._val == b._val; }
    friend constexpr auto operator<=>(LFloat a, LFloat b) { return a._val <=> b._val; }
    friend constexpr LFloat operator-(LFloat a) { return Raw(-a._val); }
    friend constexpr LFloat operator+(LFloat a, LFloat b) { return Raw(a._val + b._val); }
    friend constexpr LFloat operator-(LFloat a, LFloat b) { return Raw(a._val - b._val); }
    friend constexpr LFloat operator*(LFloat a, LFloat b) { return Raw(MulRawDivPrecision(a._val, b._val)); }
    friend constexpr LFloat operator/(LFloat a, LFloat b) { return Raw(MulPrecisionDivRaw(a._val, b._val)); }

    // An integer operand is whole units. As a factor or a divisor it acts on the raw value, without rescaling.
    friend constexpr bool operator==(LFloat a, WholeNumber auto n) { return a._val == LFloat(n)._val; }
    friend constexpr auto operator<=>(LFloat a, WholeNumber auto n) { return a._val <=> LFloat(n)._val; }
    friend constexpr LFloat operator+(LFloat a, WholeNumber auto n) { return a + LFloat(n); }
    friend constexpr LFloat operator+(WholeNumber auto n, LFloat a) { return LFloat(n) + a; }
    friend constexpr LFloat operator-(LFloat a, WholeNumber auto n) { return a - LFloat(n); }
    friend constexpr LFloat operator-(WholeNumber auto n, LFloat a) { return LFloat(n) - a; }
    friend constexpr LFloat operator*(LFloat a, WholeNumber auto n) { return Raw(a._val * n); }
    friend constexpr LFloat operator*(WholeNumber auto n, LFloat a) { return Raw(a._val * n); }
    friend constexpr LFloat operator/(LFloat a, WholeNumber auto n) { return Raw(SafeDiv(a._val, n)); }
    friend constexpr LFloat operator/(WholeNumber auto n, LFloat a) { return LFloat(n) / a; }

    constexpr LFloat& operator+=(auto operand) { return *this = *this + operand; }
    constexpr LFloat& operator-=(auto operand) { return *this = *this - operand; }
    constexpr LFloat& operator*=(auto operand) { return *this = *this * operand; }
    constexpr LFloat& operator/=(auto operand) { return *this = *this / operand; }

    int64_t _val = 0;  ///< The raw value: the number times 1000.
};
TAVRO_RECORD(LFloat, _val);

inline constexpr LFloat LFloat::zero = 0;
inline constexpr LFloat LFloat::one = 1;
inline constexpr LFloat LFloat::negOne = -1;
inline constexpr LFloat LFloat::half = Raw(HalfPrecision);
inline constexpr LFloat LFloat::hundred = 100;
inline constexpr LFloat LFloat::EPSILON = Raw(1);
inline constexpr LFloat LFloat::INTERVAL_EPSI_LON = Raw(1);
inline constexpr LFloat LFloat::MaxValue = Raw(std::numeric_limits<int64_t>::max());
inline constexpr LFloat LFloat::MinValue = Raw(std::numeric_limits<int64_t>::min());

}  // namespace tavro

template <>
struct std::hash<tavro::LFloat> {
    size_t operator()(tavro::LFloat value) const { return static_cast<size_t>(value.GetHashCode()); }
};
