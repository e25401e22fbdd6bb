/*
 * Implements the fixed-point maths: trigonometry reads lookup tables, the roots all pass through
 * IntegerRoot, and the transforms sum raw products before a single division, so that each
 * component of the sum is truncated once.
 */
#include "math/lmath.h"

#include <algorithm>
#include <bit>

#include "math/lookup_tables.h"

namespace tavro::LMath {
namespace {

/// A table entry counts ten-thousandths.
LFloat FromTable(int32_t entry) { return LFloat::Raw(entry / 10); }

/// The floor of the root, one bit a step, starting at the highest pair of bits that is set.
uint64_t IntegerRoot(uint64_t remainder) {
    // Without this return the shift count below would be negative.
    if (remainder == 0) return 0;
    uint64_t root = 0;
    // For 10 the first bit is 4: it fits and leaves 6, then 1 fits too and the root ends as 3.
    for (uint64_t bit = uint64_t{1} << ((std::bit_width(remainder) - 1) & ~1); bit != 0; bit >>= 2) {
        const uint64_t trial = root + bit;
        const uint64_t fits = remainder >= trial ? ~uint64_t{0} : 0;  // A mask: this branch cannot be predicted.
        remainder -= trial & fits;
        root = (root >> 1) + (bit & fits);
    }
    return root;
}

/// The raw sums, not yet divided, that take `point` out of the frame with these axes.
LVector3 RawCombination(LVector3 point, LVector3 axisX, LVector3 axisY, LVector3 axisZ) {
    LVector3 sums;
    // Takes component i of all three axes, so each sum is x * axisX + y * axisY + z * axisZ at
    // that component.
    for (int32_t i = 0; i < 3; ++i) sums[i] = LFloat::Raw(LVector3::RawDot(point, {axisX[i], axisY[i], axisZ[i]}));
    return sums;
}

}  // namespace

LFloat Sin(LFloat radians) { return FromTable(LUTSinCos::sin_table()[LUTSinCos::getIndex(radians)]); }

LFloat Cos(LFloat radians) { return FromTable(LUTSinCos::cos_table()[LUTSinCos::getIndex(radians)]); }

SineAndCosine SinCos(LFloat radians) { return {Sin(radians), Cos(radians)}; }

LFloat Acos(LFloat value) { return FromTable(LUTAcos::table()[LUTAcos::getIndex(value)]); }

LFloat Asin(LFloat value) { return FromTable(LUTAsin::table()[LUTAsin::getIndex(value)]); }

LFloat Atan2(int32_t y, int32_t x) {
    // On the axes the constants are used, though the table gives 1570 and 3141 for directions right beside them.
    if (x == 0) return PIHalf * Sign(y);
    if (y == 0) return x > 0 ? LFloat::zero : PI;

    constexpr int32_t halfTurn = 31416;
    constexpr int64_t last = LUTAtan2::DIM - 1;
    const int64_t absX = Abs(int64_t{x});
    const int64_t absY = Abs(int64_t{y});
    const int64_t longer = Max(absX, absY);
    // The longer side maps to the last index and the other in proportion. Each quotient has to
    // truncate before the row is multiplied by DIM. Neither side is 0 here, so the divisor is not
    // either.
    const int32_t firstQuadrant = LUTAtan2::table()[LUTAtan2::DIM * (last * absY / longer) + last * absX / longer];
    // Mirrors at the vertical axis: an entry of 6435 with a negative x becomes 31416 - 6435 =
    // 24981, which is raw 2498.
    const int32_t upperHalf = x > 0 ? firstQuadrant : halfTurn - firstQuadrant;
    return FromTable(y > 0 ? upperHalf : -upperHalf);
}

uint32_t Sqrt32(uint32_t a) { return static_cast<uint32_t>(IntegerRoot(a)); }

uint64_t Sqrt64(uint64_t a) { return IntegerRoot(a); }

int32_t Sqrt(int32_t a) { return a <= 0 ? 0 : Low32(IntegerRoot(a)); }

int64_t Sqrt(int64_t a) { return a <= 0 ? 0 : Low32(IntegerRoot(a)); }

// The extra factor of 1000 keeps the root in thousandths: 2.25 is raw 2250, and the root of
// 2,250,000 is 1500.
LFloat Sqrt(LFloat a) { return a <= 0 ? LFloat::zero : LFloat::Raw(Sqrt(a._val * LFloat::Precision)); }

// The standard algorithm needs at least one element, so an empty list is answered first, here and
// in the next three.
int32_t Min(std::span<const int32_t> values) { return values.empty() ? 0 : std::ranges::min(values); }

int32_t Max(std::span<const int32_t> values) { return values.empty() ? 0 : std::ranges::max(values); }

LFloat Min(std::span<const LFloat> values) { return values.empty() ? LFloat::zero : std::ranges::min(values); }

LFloat Max(std::span<const LFloat> values) { return values.empty() ? LFloat::zero : std::ranges::max(values); }

// Halves go toward zero: 2.5 gives 2, -2.5 gives -2, and 2.501 gives 3.
LFloat Round(LFloat value) {
    const LFloat whole(value.ToLong());
    return Abs(value - whole) <= LFloat::half ? whole : whole + Sign(value);
}

LFloat ToLFloat(float value) {
    const float scaled = value * LFloat::Precision;
    const bool isInfinite = scaled == std::numeric_limits<float>::infinity();
    return LFloat::Raw(isInfinite ? std::numeric_limits<int32_t>::min() : SaturatingCast<int32_t>(scaled));
}

// Copies the highest set bit into all lower ones: 5 becomes 4, then 7, then 8. Subtracting 1 first
// leaves 8 at 8; 0 gives 0.
int32_t CeilPowerOfTwo(int32_t x) {
    int32_t filled = x - 1;
    for (const int shift : {1, 2, 4, 8, 16}) filled |= filled >> shift;
    return filled + 1;
}

LVector3 MoveTowards(LVector3 from, LVector3 to, LFloat dt) {
    // Squares are compared, so no root is needed to decide. Within reach the result is exactly
    // `to`, without overshoot.
    LVector3 way = to - from;
    return way.sqrMagnitude() > dt * dt ? from + way.Normalize(dt) : to;
}

LVector3 Transform(LVector3 point, LVector3 axisX, LVector3 axisY, LVector3 axisZ, LVector3 trans) {
    const LVector3 sums = RawCombination(point, axisX, axisY, axisZ);
    return trans + LVector3::Raw(sums.x.ToLong(), sums.y.ToLong(), sums.z.ToLong());
}

LVector3 Transform(LVector3 point, LVector3 axisX, LVector3 axisY, LVector3 axisZ, LVector3 trans, LVector3 scale) {
    // Multiplying by the raw scale leaves another factor of 1000, hence the larger divisor below:
    // 1.5 scaled by 2 is 3,000,000, times a unit axis 3,000,000,000, and divided by 1,000,000 raw
    // 3000.
    const LVector3 scaled(point.x * scale.x._val, point.y * scale.y._val, point.z * scale.z._val);
    const LVector3 sums = RawCombination(scaled, axisX, axisY, axisZ);
    const auto unscale = [](LFloat sum) { return Low32(sum._val / 1'000'000); };
    return trans + LVector3::Raw(unscale(sums.x), unscale(sums.y), unscale(sums.z));
}

// The y axis stays the world's up whatever `forward` is, so the frame is free of skew and stretch
// only for a horizontal `forward` of length 1.
LVector3 Transform(LVector3 point, LVector3 forward, LVector3 trans) {
    return Transform(point, Cross(LVector3::up, forward), LVector3::up, forward, trans);
}

LVector3 Transform(LVector3 point, LVector3 forward, LVector3 trans, LVector3 scale) {
    return Transform(point, Cross(LVector3::up, forward), LVector3::up, forward, trans, scale);
}

}  // namespace tavro::LMath
