#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// The integer rules of the fight. Sums, differences, products and negations wrap (the build passes -fwrapv);
// these functions cover the rest, which would otherwise trap or differ between processors.

namespace tavro {

/// Truncates toward zero. Dividing by zero gives 0, and the most negative value divided by -1 gives itself.
template <std::signed_integral A, std::signed_integral B>
constexpr auto SafeDiv(A dividend, B divisor) -> decltype(dividend / divisor) {
    if (divisor == 0) return 0;
    if (divisor == -1) return -static_cast<decltype(dividend / divisor)>(dividend);
    return dividend / divisor;
}

/// Has the sign of the dividend. The remainder of a division by zero is the dividend.
template <std::integral A, std::integral B>
    requires(std::is_signed_v<A> == std::is_signed_v<B>)
constexpr auto SafeRem(A dividend, B divisor) -> decltype(dividend % divisor) {
    if (divisor == 0) return dividend;
    if (std::is_signed_v<B> && divisor == static_cast<B>(-1)) return 0;
    return dividend % divisor;
}

/// The most negative value stays itself.
template <std::signed_integral T>
constexpr T WrappingAbs(T value) {
    return value < 0 ? -value : value;
}

/// The low 32 bits, read as a signed number.
constexpr int32_t Low32(std::integral auto value) { return static_cast<int32_t>(value); }

/// Truncates toward zero. NaN gives 0, and a value beyond the integer's range gives the nearer end of it.
template <std::signed_integral Integer, std::floating_point Float>
constexpr Integer SaturatingCast(Float value) {
    using Limits = std::numeric_limits<Integer>;
    constexpr auto lowest = static_cast<Float>(Limits::min());
    if (value != value) return 0;
    if (value <= lowest) return Limits::min();
    if (value >= -lowest) return Limits::max();
    return static_cast<Integer>(value);
}

}  // namespace tavro
