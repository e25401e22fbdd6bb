/*
 * Holds axis frames as vectors and moves a vector in and out of a three-axis frame. WorldToLocal
 * projects onto each axis and LocalToWorld adds the axes up again, so they undo each other, up to
 * truncation, only for perpendicular axes of unit length.
 */
#pragma once

#include "math/lvector3.h"

namespace tavro {

/// The two axes of a plane.
struct LAxis2D {
    static const LAxis2D identity;

    LVector3& operator[](int32_t index) {
        if (index != 0 && index != 1) detail::ThrowBadVectorIndex(index);
        return index == 0 ? x : y;
    }
    LVector3 operator[](int32_t index) const { return LAxis2D(*this)[index]; }

    LVector3 x;
    LVector3 y;
};

/// The right, up and forward axes of a frame.
struct LAxis3D {
    static const LAxis3D identity;

    // The check comes first because the last branch would take any other index for z.
    LVector3& operator[](int32_t index) {
        if (index < 0 || index > 2) detail::ThrowBadVectorIndex(index);
        return index == 0 ? x : index == 1 ? y : z;
    }
    LVector3 operator[](int32_t index) const { return LAxis3D(*this)[index]; }

    constexpr LVector3 WorldToLocal(LVector3 v) const {
        return {LVector3::Dot(x, v), LVector3::Dot(y, v), LVector3::Dot(z, v)};
    }
    constexpr LVector3 LocalToWorld(LVector3 v) const { return x * v.x + y * v.y + z * v.z; }

    LVector3 x;
    LVector3 y;
    LVector3 z;
};

inline constexpr LAxis2D LAxis2D::identity{LVector3::right, LVector3::up};
inline constexpr LAxis3D LAxis3D::identity{LVector3::right, LVector3::up, LVector3::forward};

}  // namespace tavro
