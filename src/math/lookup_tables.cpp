/*
 * Fills the sine, cosine and inverse tables from the standard library's functions. Each table is a
 * local static, so the first call that needs it fills it, even if two threads ask at once, and
 * later calls return the same reference. The angle or ratio given to an index here has to match
 * how the getIndex functions choose one.
 */
#include "math/lookup_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavro {
namespace {

template <size_t Size>
std::array<int32_t, Size> Tabulate(auto entry) {
    std::array<int32_t, Size> table{};
    // The cast drops the fraction, so an entry that should be rounded must arrive rounded.
    for (size_t i = 0; i < Size; ++i) table[i] = static_cast<int32_t>(entry(static_cast<int32_t>(i)));
    return table;
}

double Scaled(double value) { return value * LUTSinCos::FACTOR; }
double Rounded(double value) { return std::round(Scaled(value)); }

// Index 1024 of 4096 is a quarter turn, where the sine entry is 10000.
double AngleAt(int32_t i) { return 2 * std::numbers::pi * i / LUTSinCos::COUNT; }
// Index 0 is -1, 512 is 0 and 1024 is 1.
double RatioAt(int32_t i) { return static_cast<double>(i - LUTArc::HALF_COUNT) / LUTArc::HALF_COUNT; }

}  // namespace

const std::array<int32_t, LUTSinCos::COUNT>& LUTSinCos::sin_table() {
    static const auto table = Tabulate<COUNT>([](int32_t i) { return Rounded(std::sin(AngleAt(i))); });
    return table;
}

const std::array<int32_t, LUTSinCos::COUNT>& LUTSinCos::cos_table() {
    static const auto table = Tabulate<COUNT>([](int32_t i) { return Rounded(std::cos(AngleAt(i))); });
    return table;
}

// 0.5 gives 512 + 256 = 768. COUNT itself is a valid index, as the table has COUNT + 1 entries;
// values beyond -1 or 1 use the end entries.
int32_t LUTArc::getIndex(LFloat value) { return std::clamp(HALF_COUNT + (value * HALF_COUNT).ToInt(), 0, COUNT); }

const LUTArc::Table& LUTAcos::table() {
    static const Table table = Tabulate<COUNT + 1>([](int32_t i) { return Rounded(std::acos(RatioAt(i))); });
    return table;
}

const LUTArc::Table& LUTAsin::table() {
    // The one table that truncates rather than rounds.
    static const Table table = Tabulate<COUNT + 1>([](int32_t i) { return Scaled(std::asin(RatioAt(i))); });
    return table;
}

const std::array<int32_t, LUTAtan2::COUNT>& LUTAtan2::table() {
    // Whole-number division splits the index: 129 is y = 1, x = 1, an eighth of a turn, stored as
    // 7854.
    static const auto table = Tabulate<COUNT>([](int32_t i) { return Rounded(std::atan2(i / DIM, i % DIM)); });
    return table;
}

}  // namespace tavro
