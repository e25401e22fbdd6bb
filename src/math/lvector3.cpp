#include "math/lvector3.h"

#include "core/text.h"
#include "math/lmath.h"

namespace tavro {
namespace {

/// `v` with the given length, or none of it when it has no length. It is scaled up first, so that the root of a
/// short vector keeps some digits.
std::optional<LVector3> WithLength(LVector3 v, LFloat length, int32_t scale) {
    const LVector3 scaled(v.x * scale, v.y * scale, v.z * scale);
    if (LVector3::RawDot(scaled, scaled) == 0) return std::nullopt;

    const int64_t root = scaled.magnitude()._val;
    return LVector3(scaled.x * length._val / root, scaled.y * length._val / root, scaled.z * length._val / root);
}

}  // namespace

LFloat& LVector3::operator[](int32_t index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: detail::ThrowBadVectorIndex(index);
    }
}

LFloat LVector3::magnitude() const { return LFloat::Raw(LMath::Sqrt(RawDot(*this, *this))); }

LVector3 LVector3::abs() const { return {LMath::Abs(x), LMath::Abs(y), LMath::Abs(z)}; }

LVector3 LVector3::normalized() const { return WithLength(*this, LFloat::one, 128).value_or(zero); }

LVector3 LVector3::Normalize(LFloat newMagn) { return *this = WithLength(*this, newMagn, 100).value_or(*this); }

LVector3 LVector3::RotateY(LFloat degree) const {
    // Here pi is 3.1416, not LMath::PI.
    const auto [sin, cos] = LMath::SinCos(degree * 31416 / 1'800'000);
    const LVector2 flat(x, z);
    return LVector3(LVector2::Dot(flat, {sin, cos}), 0, LVector2::Dot(flat, {-cos, sin})).normalized();
}

std::string LVector3::ToString() const { return Format("({0},{1},{2})", x, y, z); }

}  // namespace tavro
