/*
 * Declares a 3 x 3 matrix of fixed-point entries that is built, stored and numbered by columns.
 * Access by row and column is turned into one index, and the products and line access are built on
 * that.
 */
#pragma once

#include "math/lvector3.h"

namespace tavro {

/// A 3 x 3 fixed-point matrix. Entry mRC lies in row R and column C.
struct LMatrix33 {
    static const LMatrix33 zero, identity;

    constexpr LMatrix33() = default;
    // The arguments are columns, so a matrix written out in braces reads as its transpose.
    constexpr LMatrix33(LVector3 column0, LVector3 column1, LVector3 column2)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z) {}

    /// The entries column by column.
    LFloat& operator[](int32_t index);
    // Looks the entry up in a copy, so the caller gets a value and cannot write through it.
    LFloat operator[](int32_t index) const { return LMatrix33(*this)[index]; }
    // Row 1 of column 2 is index 1 + 3 * 2 = 7, which is m12.
    LFloat& operator()(int32_t row, int32_t column) { return (*this)[row + 3 * column]; }
    LFloat operator()(int32_t row, int32_t column) const { return (*this)[row + 3 * column]; }

    LVector3 GetColumn(int32_t column) const;
    LVector3 GetRow(int32_t row) const;
    void SetColumn(int32_t column, LVector3 values);
    void SetRow(int32_t row, LVector3 values);

    LMatrix33 operator*(const LMatrix33& other) const;
    LVector3 operator*(LVector3 v) const;

    constexpr bool Equals(const LMatrix33& other) const { return *this == other; }
    friend constexpr bool operator==(const LMatrix33& a, const LMatrix33& b) = default;
    int32_t GetHashCode() const;

    LFloat m00, m10, m20;
    LFloat m01, m11, m21;
    LFloat m02, m12, m22;
};

// Declared const inside the struct, where the type is still incomplete, and made constexpr here.
inline constexpr LMatrix33 LMatrix33::zero;
inline constexpr LMatrix33 LMatrix33::identity{LVector3::right, LVector3::up, LVector3::forward};

}  // namespace tavro
