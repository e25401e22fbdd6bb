/*
 * Pins down the arithmetic of LFloat, a 64-bit count of thousandths: rounding, overflow, division
 * by zero, conversions and text. Raw gives the stored count, so Raw(1500) is 1.5.
 */
#include "math/lfloat.h"

#include <cmath>

#include "support/expectations.h"

namespace tavro {
namespace {

constexpr auto Raw = LFloat::Raw;

// True if the product compiles at all, which lets the asserts below prove that mixing in floats is
// rejected.
template <class T>
concept Multiplies = requires(LFloat a, T b) { a* b; };
static_assert(Multiplies<int> && !Multiplies<float> && !Multiplies<double> && !Multiplies<size_t>);
static_assert(!std::is_convertible_v<LFloat, int> && !std::is_convertible_v<float, LFloat>);

TEST(LFloat, ProductsTruncateTowardZero) {
    EXPECT_EQ(Raw(1500) * Raw(-1500), Raw(-2250));
    // -0.5 x 0.003 is -1.5 thousandths and loses the half toward zero.
    EXPECT_EQ(Raw(-500) * Raw(3), Raw(-1));
    EXPECT_EQ(Raw(-999) * Raw(1), 0);
    EXPECT_EQ(LFloat::half * 3, Raw(1500));
}

TEST(LFloat, AProductIsExactEvenWhenTheRawProductOverflows) {
    // The product of the raw values needs more than 64 bits. Divided by 1000 it ends in 498.5, and
    // the half is cut off.
    EXPECT_EQ(Raw(4'000'000'000'000'000'999) * Raw(-1500), Raw(-6'000'000'000'000'001'498));
    EXPECT_EQ(LFloat::one * LFloat::MinValue, LFloat::MinValue);
}

TEST(LFloat, QuotientsTruncateAndNeverTrap) {
    EXPECT_EQ(LFloat(-2) / LFloat(3), Raw(-666));
    EXPECT_EQ(LFloat::one / 3, Raw(333));
    EXPECT_EQ(3 / LFloat(2), Raw(1500));
    EXPECT_EQ(1 / LFloat::EPSILON, 1000);
    EXPECT_EQ(LFloat(5) / LFloat::zero, 0);
    EXPECT_EQ(LFloat(5) / 0, 0);
    EXPECT_EQ(LFloat::MaxValue / LFloat::zero, 0);
    // The true quotient is one more than MaxValue, so it wraps back to MinValue.
    EXPECT_EQ(LFloat::MinValue / -1, LFloat::MinValue);
    EXPECT_EQ(Raw(6'000'000'000'000'000'000) / Raw(4'000'000'000'000'000'000), Raw(1500));
}

TEST(LFloat, Wraps) {
    EXPECT_EQ(-LFloat::MinValue, LFloat::MinValue);
    EXPECT_EQ(LFloat::MaxValue + LFloat::EPSILON, LFloat::MinValue);
    EXPECT_TRUE(LFloat::zero == int64_t{1} << 61);  // 2^61 x 1000 is a multiple of 2^64.
}

TEST(LFloat, ConvertsToWholeUnits) {
    // The last raw value is 2^32 + 5 whole units, of which an int keeps 5.
    const std::tuple<int64_t, int, int, int> cases[] = {
        // raw, toward zero, floor, ceiling
        {-500, 0, -1, 0}, {-1000, -1, -1, -1}, {-1999, -1, -2, -1}, {2001, 2, 2, 3}, {4'294'967'301'000, 5, 5, 5},
    };
    for (const auto& [raw, truncated, floor, ceiling] : cases) {
        EXPECT_EQ(std::tuple(Raw(raw).ToInt(), Raw(raw).Floor(), Raw(raw).Ceil()),
                  std::tuple(truncated, floor, ceiling));
    }
}

TEST(LFloat, ConvertsFromAndToFloats) {
    EXPECT_EQ(LFloat(0.0015f), Raw(1));
    // Infinity ends at the minimum, although a finite value that is too large ends at the maximum.
    EXPECT_EQ(LFloat(INFINITY), LFloat::MinValue);
    EXPECT_EQ(LFloat(NAN), 0);
    EXPECT_EQ(LFloat(1e30), LFloat::MaxValue);
    EXPECT_EQ(LFloat::one.ToDouble(), 1.0);
    EXPECT_EQ(static_cast<double>(LFloat::one), 1.0000000474974513);
}

TEST(LFloat, IsWrittenWithSevenDigits) {
    // The float factor shows in 0.9990001, and 10'000'000 is the first power of ten written with
    // an exponent.
    const std::pair<int64_t, std::string> cases[] = {
        {0, "0"},           {1500, "1.5"},           {-1, "-0.001"},         {2280000, "2280"},
        {999, "0.9990001"}, {123456789, "123456.8"}, {10000000000, "1E+07"}, {1000000000, "1000000"},
    };
    for (const auto& [raw, text] : cases) EXPECT_EQ(Raw(raw).ToString(), text);
}

}  // namespace
}  // namespace tavro
