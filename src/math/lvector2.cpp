/*
 * Holds the vector operations that need roots, trigonometry or working storage. Lengths are
 * computed on raw values, angles go through LMath's tables, and both Bezier forms share one
 * reduction and differ in how they blend two points.
 */
#include "math/lvector2.h"

#include <vector>

#include "core/error.h"
#include "math/lmath.h"
#include "math/lvector3.h"

namespace tavro {
namespace {

/// De Casteljau's scheme: blends neighbouring points until one is left.
LVector2 Reduce(std::span<const LVector2> points, auto blend) {
    // Without a point, the count below would wrap around to a huge number.
    if (points.empty()) throw OutOfRangeError("a Bezier curve needs at least one point");

    // Up to 16 points are worked on here, without touching the heap.
    std::array<LVector2, 16> few;
    std::vector<LVector2> many(points.size() > few.size() ? points.size() : 0);
    LVector2* const work = many.empty() ? few.data() : many.data();
    std::ranges::copy(points, work);

    for (size_t count = points.size() - 1; count > 0; --count) {
        // Going upwards, work[i + 1] still holds the previous round's point when it is read. Three
        // points become two, then one.
        for (size_t i = 0; i < count; ++i) work[i] = blend(work[i], work[i + 1]);
    }
    return work[0];
}

}  // namespace

// Always raises, so a caller needs no value to return after it.
void detail::ThrowBadVectorIndex(int32_t index) { throw OutOfRangeError("vector idx invalid{0}", index); }

LFloat& LVector2::operator[](int32_t index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: detail::ThrowBadVectorIndex(index);
    }
}

// y becomes z: (1, 2) turns into (1, 0, 2).
LVector3 LVector2::ToInt3() const { return {x, 0, y}; }

// The root of a sum of raw squares is itself a raw value: (3, 4) gives the root of 25000000, 5000,
// which is 5.
LFloat LVector2::magnitude() const { return LFloat::Raw(LMath::Sqrt(rawSqrMagnitude())); }

LVector2 LVector2::normalized() const {
    // Scaled up first, so that the root of a short vector keeps some digits.
    const LVector2 scaled = *this * 100;
    // A raw (1, 1) becomes (100, 100) with length 141, giving about 0.709 each; unscaled, the root
    // would be 1 and each part 1.000. A zero vector is returned as it is.
    return scaled.rawSqrMagnitude() == 0 ? *this : scaled / scaled.magnitude();
}

LVector2 LVector2::Rotate(LFloat deg) const {
    const auto [sin, cos] = LMath::SinCos(LMath::ToRadians(deg));
    return {x * cos - y * sin, x * sin + y * cos};
}

LVector2 LVector2::Rotate(LVector2 v, int32_t quarterTurns) {
    // The remainder keeps its sign: 5 becomes 1, -4 becomes 0 and passes, but -1 raises.
    const int32_t row = quarterTurns % 4;
    if (row < 0) throw OutOfRangeError("cannot rotate by {0} quarter turns", quarterTurns);
    const auto matrix = std::span(Rotations).subspan(4 * row, 4);
    return {v.x * matrix[0] + v.y * matrix[1], v.x * matrix[2] + v.y * matrix[3]};
}

LFloat LVector2::Angle(LVector2 from, LVector2 to) {
    // Neither vector may be zero, as the root is the divisor. Being rounded down, it can push the
    // cosine past 1, hence the clamp below.
    const LFloat cosine = Dot(from, to) / LMath::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    return LMath::Acos(LMath::Clamp(cosine, LFloat::negOne, LFloat::one)) * LMath::Rad2Deg;
}

LVector2 LVector2::Bezier(LFloat t, std::span<const LVector2> points) {
    // Each half is truncated by itself, which Lerp would not do.
    return Reduce(points, [t](LVector2 a, LVector2 b) { return a * (1 - t) + b * t; });
}

LVector2 LVector2::BezierHighPrecision(LFloat t, std::span<const LVector2> points) {
    // This is 1000 in ordinary units, so `t` runs from 0 to 1000 here and 500 is halfway. That
    // allows steps of a millionth.
    constexpr LFloat whole = LFloat::Raw(1'000'000);
    return Reduce(points, [&](LVector2 a, LVector2 b) { return (a * (whole - t) + b * t) / whole; });
}

std::string LVector2::ToString() const { return Format("({0},{1})", x, y); }

}  // namespace tavro
