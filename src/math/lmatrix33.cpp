/*
 * Reading and writing by number ends in one list of entry addresses, so the column-by-column
 * layout is decided in a single place. Rows and columns are gathered through it, the matrix-vector
 * product dots the rows with the vector, and the matrix product applies that to each column in
 * turn.
 */
#include "math/lmatrix33.h"

#include "core/checked.h"
#include "core/error.h"

namespace tavro {
namespace {

// Needed because a bad line can still land on a real entry: row 3 of column 0 would be index 3,
// which is m01.
void CheckLine(int32_t index, std::string_view kind) {
    if (index < 0 || index > 2) throw OutOfRangeError("Invalid {0} index!", kind);
}

}  // namespace

LFloat& LMatrix33::operator[](int32_t index) {
    LFloat* const entries[] = {&m00, &m10, &m20, &m01, &m11, &m21, &m02, &m12, &m22};
    if (!HasIndex(entries, index)) throw OutOfRangeError("Invalid matrix index!");
    return *entries[index];
}

LVector3 LMatrix33::GetColumn(int32_t column) const {
    CheckLine(column, "column");
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column)};
}

LVector3 LMatrix33::GetRow(int32_t row) const {
    CheckLine(row, "row");
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2)};
}

// Column 3 would start at index 9 and column -1 at -3, so the entry lookup raises before anything
// is written.
void LMatrix33::SetColumn(int32_t column, LVector3 values) {
    for (int32_t row = 0; row < 3; ++row) (*this)(row, column) = values[row];
}

void LMatrix33::SetRow(int32_t row, LVector3 values) {
    CheckLine(row, "row");
    for (int32_t column = 0; column < 3; ++column) (*this)(row, column) = values[column];
}

// Column C of the product is this matrix applied to column C of `other`, so `other` acts first on
// a vector.
LMatrix33 LMatrix33::operator*(const LMatrix33& other) const {
    return {*this * other.GetColumn(0), *this * other.GetColumn(1), *this * other.GetColumn(2)};
}

LVector3 LMatrix33::operator*(LVector3 v) const {
    return {LVector3::Dot(GetRow(0), v), LVector3::Dot(GetRow(1), v), LVector3::Dot(GetRow(2), v)};
}

int32_t LMatrix33::GetHashCode() const {
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2);
}

}  // namespace tavro
