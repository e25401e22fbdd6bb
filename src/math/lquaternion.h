/*
 * Declares a rotation held as four fixed-point numbers, with its conversions, blends and products.
 * Euler and AngleAxis build it directly, while LookRotation and eulerAngles pass through a 3 x 3
 * matrix. Inverse, Angle and the product with a point expect a quaternion of length one, and
 * nothing here enforces that on components set by hand.
 */
#pragma once

#include <string>

#include "math/lmatrix33.h"

namespace tavro {

/// A fixed-point rotation in three dimensions. Angles are in degrees unless said otherwise.
struct LQuaternion {
    // The angle is in degrees. For no turn at all it is 0 and the axis is LVector3::right.
    struct AngleAndAxis {
        LFloat Angle;
        LVector3 Axis;
    };

    static const LQuaternion identity;

    constexpr LQuaternion() = default;
    constexpr LQuaternion(LFloat x, LFloat y, LFloat z, LFloat w) : x(x), y(y), z(z), w(w) {}
    /// Four integers are raw values here, unlike in the vectors' constructors.
    constexpr LQuaternion(int32_t x, int32_t y, int32_t z, int32_t w)
        : x(true, x), y(true, y), z(true, z), w(true, w) {}
    constexpr void Set(LFloat newX, LFloat newY, LFloat newZ, LFloat newW) { *this = {newX, newY, newZ, newW}; }

    LFloat& operator[](int32_t index);
    // Reads from a copy, so the result cannot be used to change a component.
    LFloat operator[](int32_t index) const { return LQuaternion(*this)[index]; }

    // To and from other forms of a rotation.
    static LQuaternion Euler(LFloat x, LFloat y, LFloat z);
    static LQuaternion Euler(LVector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    LVector3 eulerAngles() const;
    void SetEulerAngles(LVector3 angles) { *this = Euler(angles); }

    static LQuaternion AngleAxis(LFloat angle, LVector3 axis);
    AngleAndAxis ToAngleAxis() const;

    static LQuaternion LookRotation(LVector3 forward, LVector3 upwards = LVector3::up);
    void SetLookRotation(LVector3 view, LVector3 up = LVector3::up) { *this = LookRotation(view, up); }
    // The columns are the right, up and forward directions of the turned frame.
    static LMatrix33 LookRotationToMatrix(LVector3 view, LVector3 up);

    static LMatrix33 QuaternionToMatrix(LQuaternion q);
    static LQuaternion MatrixToQuaternion(const LMatrix33& m);
    /// In radians.
    static LVector3 MatrixToEuler(const LMatrix33& m);

    /// Not available: both always raise.
    [[noreturn]] static LQuaternion FromToRotation(LVector3 from, LVector3 to);
    void SetFromToRotation(LVector3 from, LVector3 to) { FromToRotation(from, to); }

    // Between rotations.
    static constexpr LFloat Dot(LQuaternion a, LQuaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Flipping the axis part undoes the turn only at length one. It involves no rounding.
    static constexpr LQuaternion Inverse(LQuaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static LFloat Angle(LQuaternion a, LQuaternion b);
    // Lerp and Slerp hold `t` within 0 and 1, while the Unclamped forms carry on past either end.
    // Slerp turns at an even rate.
    static LQuaternion Lerp(LQuaternion a, LQuaternion b, LFloat t);
    static LQuaternion LerpUnclamped(LQuaternion a, LQuaternion b, LFloat t);
    static LQuaternion Slerp(LQuaternion a, LQuaternion b, LFloat t);
    static LQuaternion SlerpUnclamped(LQuaternion a, LQuaternion b, LFloat t);
    static LQuaternion RotateTowards(LQuaternion from, LQuaternion to, LFloat maxDegreesDelta);

    LQuaternion operator*(LQuaternion other) const;
    LVector3 operator*(LVector3 point) const;

    // Compares components, so a quaternion and its negative differ here although they are the same
    // rotation.
    friend constexpr bool operator==(LQuaternion a, LQuaternion b) = default;
    int32_t GetHashCode() const;
    std::string ToString() const;

    // x, y and z are the unit axis times the sine of half the angle, and w is the cosine of that
    // half.
    LFloat x;
    LFloat y;
    LFloat z;
    LFloat w;
};

// Plain integers pick the raw constructor, so 1000 is a w of one; a 1 here would mean 0.001.
inline constexpr LQuaternion LQuaternion::identity{0, 0, 0, 1000};

}  // namespace tavro
