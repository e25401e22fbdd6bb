/*
 * Builds, converts, blends and applies rotations in fixed point. Angles are halved before the sine
 * and cosine are taken, since a unit quaternion holds those of half the turn. LookRotation makes a
 * matrix from two directions and reads the quaternion out of it, while eulerAngles goes from
 * quaternion to matrix to angles. The blends first give the second quaternion the nearer sign, and
 * the clamped forms limit `t` and pass it to the unclamped ones. Products are cut to thousandths,
 * so the order of operations is part of the result.
 */
#include "math/lquaternion.h"

#include "core/checked.h"
#include "core/error.h"
#include "math/lmath.h"

namespace tavro {
namespace {

using namespace LMath;

LQuaternion Combine(LQuaternion a, LQuaternion b, auto op) {
    return {op(a.x, b.x), op(a.y, b.y), op(a.z, b.z), op(a.w, b.w)};
}

// Cut products leave a result slightly off length one; this brings it back as near as thousandths
// allow.
LQuaternion Normalized(LQuaternion q) {
    const LFloat length = Sqrt(LQuaternion::Dot(q, q));
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

/// `q` or its negative, which is the same rotation, whichever lies nearer to `reference`.
LQuaternion NearestTo(LQuaternion reference, LQuaternion q) {
    // A negative dot product means that blending towards `q` as it stands would go the long way
    // round.
    return LQuaternion::Dot(reference, q) < 0 ? LQuaternion(-q.x, -q.y, -q.z, -q.w) : q;
}

// One turn is enough, because the angles passed in lie within half a turn of zero: -1.571 becomes
// 4.712.
LFloat WithinOneTurn(LFloat radians) { return radians < 0 ? radians + PI2 : radians > PI2 ? radians - PI2 : radians; }

/// For a matrix whose trace is not positive: works outward from its largest diagonal entry.
LQuaternion FromLargestDiagonal(const LMatrix33& m) {
    int32_t i = m.m00 < m.m11 ? 1 : 0;
    if (m(i, i) < m.m22) i = 2;
    // The other two axes follow in cyclic order, so 2 is followed by 0 and 1. Another order would
    // flip the sign of w.
    const int32_t j = (i + 1) % 3;
    const int32_t k = (j + 1) % 3;

    // For a rotation this sum is four times the square of component i, so the root is twice that
    // component. Choosing the largest diagonal entry keeps the root near 1 or above, so dividing
    // by it loses little.
    const LFloat root = Sqrt(m(i, i) - m(j, j) - m(k, k) + 1);
    if (root < 0) throw OutOfRangeError("error!");
    const LFloat factor = LFloat::half / root;

    LQuaternion q;
    q[i] = LFloat::half * root;
    // The two mirrored entries add up to 4 * q[i] * q[j], and the factor is 1 / (4 * q[i]), which
    // leaves q[j].
    q[j] = (m(j, i) + m(i, j)) * factor;
    q[k] = (m(k, i) + m(i, k)) * factor;
    q.w = (m(k, j) - m(j, k)) * factor;
    return q;
}

}  // namespace

// Index 3 is w, after the axis part.
LFloat& LQuaternion::operator[](int32_t index) {
    LFloat* const components[] = {&x, &y, &z, &w};
    if (!HasIndex(components, index)) throw OutOfRangeError("Invalid LQuaternion index!");
    return *components[index];
}

LQuaternion LQuaternion::Euler(LFloat x, LFloat y, LFloat z) {
    const auto about = [](int32_t axis, LFloat degrees) {
        // Dividing by 360 rather than 180 takes half the angle: 90 degrees gives 0.785.
        const auto [sin, cos] = SinCos(degrees * PI / 360);
        LQuaternion q(LFloat::zero, LFloat::zero, LFloat::zero, cos);
        q[axis] = sin;
        return q;
    };
    // The rightmost turn acts first: about z, then x, then y. MatrixToEuler relies on this order.
    return about(1, y) * about(0, x) * about(2, z);
}

// The angles come out from 0 to about 360, so a turn of -90 degrees about x reads as about 270.
LVector3 LQuaternion::eulerAngles() const { return MatrixToEuler(QuaternionToMatrix(*this)) * Rad2Deg; }

// The axis may have another length than one, since it is normalized first.
LQuaternion LQuaternion::AngleAxis(LFloat angle, LVector3 axis) {
    const LVector3 unit = axis.normalized();
    const auto [sin, cos] = SinCos(ToRadians(angle) * LFloat::half);
    return {sin * unit.x, sin * unit.y, sin * unit.z, cos};
}

LQuaternion::AngleAndAxis LQuaternion::ToAngleAxis() const {
    const LFloat radians = 2 * Acos(w);
    // With no turn the sine of the half angle is 0 and the scale below would divide by it. Every
    // axis fits, so a fixed one is given.
    if (radians == 0) return {0, LVector3::right};

    // For a unit quaternion this root is the sine of the half angle, and dividing by it makes the
    // axis unit length.
    const LFloat scale = 1 / Sqrt(1 - w * w);
    return {radians * 180 / PI, {x * scale, y * scale, z * scale}};
}

LQuaternion LQuaternion::LookRotation(LVector3 forward, LVector3 upwards) {
    return MatrixToQuaternion(LookRotationToMatrix(forward, upwards));
}

// `up` need not be unit length or square to `view`, as it only settles the roll about it. It must
// not lie along `view`, or `side` has no length to divide by.
LMatrix33 LQuaternion::LookRotationToMatrix(LVector3 view, LVector3 up) {
    const LVector3 forward = view / view.magnitude();
    const LVector3 side = Cross(up, forward);
    const LVector3 right = side / side.magnitude();
    return {right, Cross(forward, right), forward};
}

LMatrix33 LQuaternion::QuaternionToMatrix(LQuaternion q) {
    // The doubling is already inside these products. A quarter turn about y, with y and w at
    // 0.707, gives yy = wy = 0.707 * 1.414 = 0.999, so m00 is 0.001 and m02 is 0.999.
    const LFloat xx = q.x * (2 * q.x), yy = q.y * (2 * q.y), zz = q.z * (2 * q.z);
    const LFloat xy = q.x * (2 * q.y), xz = q.x * (2 * q.z), yz = q.y * (2 * q.z);
    const LFloat wx = q.w * (2 * q.x), wy = q.w * (2 * q.y), wz = q.w * (2 * q.z);
    // Each inner brace is a column.
    return {{1 - yy - zz, xy + wz, xz - wy}, {xy - wz, 1 - xx - zz, yz + wx}, {xz + wy, yz - wx, 1 - xx - yy}};
}

LQuaternion LQuaternion::MatrixToQuaternion(const LMatrix33& m) {
    const LFloat trace = m.m00 + m.m11 + m.m22;
    if (trace <= 0) return Normalized(FromLargestDiagonal(m));

    // For a rotation, trace + 1 is four times w squared, so the root is 2w and the factor 1 /
    // (4w). A positive trace keeps the root from nearing 0.
    const LFloat root = Sqrt(trace + 1);
    const LFloat factor = LFloat::half / root;
    return Normalized(
        {(m.m21 - m.m12) * factor, (m.m02 - m.m20) * factor, (m.m10 - m.m01) * factor, LFloat::half * root});
}

LVector3 LQuaternion::MatrixToEuler(const LMatrix33& m) {
    // Undoes Euler's order: m12 is minus the sine of the turn about x, and the other entries share
    // the cosine of that turn, which cancels in Atan2.
    LVector3 angles(Asin(-m.m12), Atan2(m.m02, m.m22), Atan2(m.m10, m.m11));
    // Looking straight up or down, the other two turns are about the same axis.
    if (m.m12 >= 1) angles = {-PI * LFloat::half, Atan2(-m.m01, m.m00), 0};
    if (m.m12 <= -1) angles = {PI * LFloat::half, Atan2(m.m01, m.m00), 0};
    return {WithinOneTurn(angles.x), WithinOneTurn(angles.y), WithinOneTurn(angles.z)};
}

LQuaternion LQuaternion::FromToRotation(LVector3, LVector3) { throw OutOfRangeError("Not Available!"); }

// The absolute value treats a quaternion and its negative as one rotation, so the result stays
// within about 180 degrees.
LFloat LQuaternion::Angle(LQuaternion a, LQuaternion b) { return 2 * Acos(Min(Abs(Dot(a, b)), 1)) * Rad2Deg; }

LQuaternion LQuaternion::Lerp(LQuaternion a, LQuaternion b, LFloat t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Blends along a straight line and then restores the length, so equal steps of `t` are not quite
// equal turns.
LQuaternion LQuaternion::LerpUnclamped(LQuaternion a, LQuaternion b, LFloat t) {
    return Normalized(Combine(a, NearestTo(a, b), [t](LFloat from, LFloat to) { return from + t * (to - from); }));
}

LQuaternion LQuaternion::Slerp(LQuaternion a, LQuaternion b, LFloat t) { return SlerpUnclamped(a, b, Clamp01(t)); }

LQuaternion LQuaternion::SlerpUnclamped(LQuaternion a, LQuaternion b, LFloat t) {
    b = NearestTo(a, b);
    const LFloat cosine = Dot(a, b);
    // Equal rotations have an angle of 0, whose sine could not be divided by below.
    if (cosine >= 1) return Lerp(a, b, t);

    const LFloat angle = Acos(cosine);
    const LFloat scale = 1 / Sin(angle);
    // At `t` = 0 the weights scale to 1 and 0, which gives `a`; at 1 they are swapped.
    const LFloat weightA = Sin(angle * (1 - t));
    const LFloat weightB = Sin(angle * t);
    return Combine(a, b, [&](LFloat from, LFloat to) { return (from * weightA + to * weightB) * scale; });
}

LQuaternion LQuaternion::RotateTowards(LQuaternion from, LQuaternion to, LFloat maxDegreesDelta) {
    const LFloat angle = Angle(from, to);
    // The step becomes a fraction of the whole angle: 30 degrees out of 90 is 0.333. Min stops it
    // at `to`, but a negative step is not limited and turns away.
    return angle == 0 ? to : SlerpUnclamped(from, to, Min(1, maxDegreesDelta / angle));
}

// The right-hand rotation acts first, so swapping the operands generally changes the result.
LQuaternion LQuaternion::operator*(LQuaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

LVector3 LQuaternion::operator*(LVector3 point) const {
    // Each product is truncated by itself, which the matrix's own product would not do.
    const LMatrix33 m = QuaternionToMatrix(*this);
    const auto along = [&](LVector3 row) { return row.x * point.x + row.y * point.y + row.z * point.z; };
    return {along(m.GetRow(0)), along(m.GetRow(1)), along(m.GetRow(2))};
}

int32_t LQuaternion::GetHashCode() const {
    return x.GetHashCode() ^ (y.GetHashCode() << 2) ^ (z.GetHashCode() >> 2) ^ (w.GetHashCode() >> 1);
}

std::string LQuaternion::ToString() const { return Format("({0}, {1}, {2}, {3})", x, y, z, w); }

}  // namespace tavro
