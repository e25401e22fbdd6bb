/*
 * Fixes the exact results of the fixed-point math library: table contents, trigonometry, roots,
 * rounding, easing curves, hashes, list dumps and the clock. Many expected values are not the
 * mathematically best ones but those the functions give, and callers depend on them, so a
 * difference in the last digit is a failure. The clock test replaces shared state and has to
 * restore it.
 */
#include "math/lmath.h"

#include <sodium.h>

#include "core/error.h"
#include "math/easing.h"
#include "math/hash_terms.h"
#include "math/lookup_tables.h"
#include "math/ltime.h"
#include "support/expectations.h"

namespace tavro {
namespace {

using namespace LMath;
constexpr auto Raw = LFloat::Raw;

// Hashes the table's memory as it lies, so the digest depends on the byte order as well as on each
// entry.
std::string Sha256(std::span<const int32_t> table) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(table.data()), table.size_bytes());
    std::string hex;
    for (const unsigned char byte : digest) hex += Format("{0:02X}", byte);
    return hex;
}

TEST(LookupTables, MatchTheirDigests) {
    EXPECT_EQ(Sha256(LUTSinCos::sin_table()), "9FC23EE19000D41B0BC0C319116F8A87712E73AAC3CC76197D46143D7BDFDBDF");
    EXPECT_EQ(Sha256(LUTSinCos::cos_table()), "433A51ACE913B7080BBCC34F09415CDCE450446CC6C7AB17F4E2B117B154DC1C");
    EXPECT_EQ(Sha256(LUTAcos::table()), "6922F03FE05980AC113D14797EB831E5ADEDAD2834FB24FEA6CF0F254537AFF7");
    EXPECT_EQ(Sha256(LUTAsin::table()), "8C5611FE65A6254D3C56B073B1D8024B3023BF102B3F0FA9028B517EACA4BD8E");
    EXPECT_EQ(Sha256(LUTAtan2::table()), "685193B05A474200CCEA257E92CD6C4DD6B1D73A634A17F012EFDDDBD11DA223");
    EXPECT_EQ(Sha256(PrimerLUT::primers), "04D5F8CE81260C5A8C9884D273550A7DED1728A91A17BC5AEBA79E19BA126E15");
}

TEST(LMath, ReadsTrigonometryFromTheTables) {
    EXPECT_EQ(Rad2Deg, Raw(57288));
    EXPECT_EQ(Deg2Rad, Raw(17));
    EXPECT_EQ(Sin(PIHalf), 1);
    EXPECT_EQ(Sin(-PIHalf), -1);
    EXPECT_EQ(Cos(PI), -1);
    // A full turn maps to the last entry instead of wrapping to 0.
    EXPECT_EQ(LUTSinCos::getIndex(PI2), 4095);
    EXPECT_EQ(Acos(2), 0);
    // Arguments outside -1 to 1 are treated as the nearest limit.
    EXPECT_EQ(Acos(-5), Raw(3141));
    EXPECT_EQ(Asin(1), Raw(1570));
}

TEST(LMath, Atan2CoversTheAxesAndQuadrants) {
    // INT32_MIN has no positive counterpart in 32 bits, yet the last case must give the same angle
    // as {-9, -9}.
    const std::tuple<int32_t, int32_t, int64_t> cases[] = {
        {0, 0, 0},     {1, 0, 1571},  {-1, 0, -1571},  {0, -1, 3142},   {9, 9, 785},
        {-9, 9, -785}, {9, -9, 2356}, {-9, -9, -2356}, {1000, 1, 1570}, {INT32_MIN, INT32_MIN, -2356},
    };
    for (const auto& [y, x, raw] : cases) EXPECT_EQ(Atan2(y, x), Raw(raw)) << y << ", " << x;
}

TEST(LMath, RootsAreFloors) {
    // Steps up by about a third each time to cover the whole range in few rounds. The 64-bit
    // counter can pass UINT32_MAX and end the loop. A square and the number just below it show
    // that the root is neither rounded up nor one short.
    for (uint64_t root = 1; root <= UINT32_MAX; root += root / 3 + 1) {
        EXPECT_EQ(Sqrt64(root * root), root);
        EXPECT_EQ(Sqrt64(root * root - 1), root - 1);
    }
    EXPECT_EQ(Sqrt64(UINT64_MAX), UINT32_MAX);
    // The root is 2^31, one more than an int32_t holds, and it wraps.
    EXPECT_EQ(Sqrt(int64_t{1} << 62), INT32_MIN);
    EXPECT_EQ(Sqrt(-4), 0);
    EXPECT_EQ(Sqrt(LFloat(2)), Raw(1414));
    EXPECT_EQ(Sqrt(LFloat::EPSILON), Raw(31));
}

TEST(LMath, RoundsHalvesTowardZero) {
    // 2.5 stays at 2, and only 2.501 goes up to 3.
    const std::pair<int64_t, int32_t> cases[] = {{500, 0}, {2500, 2}, {2501, 3}, {-2500, -2}, {-2501, -3}};
    for (const auto& [raw, rounded] : cases) EXPECT_EQ(Round(Raw(raw)), rounded) << raw;
}

TEST(LMath, KeepsTheOdditiesThatFightsDependOn) {
    // 3'000'000 is 3'000'000'000 thousandths, which wraps in 32 bits: minus 2^32 that is
    // -1'294'967'296. The float overload two lines below stops at the maximum instead.
    EXPECT_EQ(Lerp(LFloat(0), LFloat(3'000'000), 1), Raw(-1294967296));
    EXPECT_EQ(ToLFloat(3'000'000), Raw(-1294967296));
    EXPECT_EQ(ToLFloat(1e9f), Raw(INT32_MAX));
    EXPECT_EQ(Repeat(7, 3), 1);
    // A negative value becomes 0 and is not carried around to 2.
    EXPECT_EQ(Repeat(-1, 3), 0);
    // With the limits swapped, a value below the first yields the first, and one above the second
    // yields the second.
    EXPECT_EQ(Clamp(1, 4, 2), 4);
    EXPECT_EQ(Clamp(5, 4, 2), 2);
    EXPECT_EQ(CeilPowerOfTwo(5), 8);
}

TEST(LMath, MovesAndTransformsPoints) {
    // The target is 10 away, so a step of 5 goes halfway, and a step of 10 lands exactly on it.
    EXPECT_EQ(MoveTowards({}, {6, 8, 0}, 5), LVector3(3, 4, 0));
    EXPECT_EQ(MoveTowards({}, {6, 8, 0}, 10), LVector3(6, 8, 0));
    // Facing right turns local z into x and local x into -z: 10 + 3 = 13 and -1. The scale below
    // is applied before the turn, giving 10 + 12 = 22.
    EXPECT_EQ(Transform({1, 2, 3}, LVector3::right, {10, 0, 0}), LVector3(13, 2, -1));
    EXPECT_EQ(Transform({1, 2, 3}, LVector3::right, {10, 0, 0}, {2, 3, 4}), LVector3(22, 6, -2));
}

TEST(Easing, EveryCurveHasItsStartMiddleAndEnd) {
    // Indexed by the enumerator's value, so a new curve needs its entry at the matching place. The
    // 19 entries are also why 19 is the first value refused.
    const int64_t middles[] = {500, 292, 706, 500, 250, 750, 500, 125, 875, 500,
                               62,  938, 500, 31,  969, 500, 134, 866, 500};
    for (const auto& [name, value] : DescribeEnum<LFloatEaseType>().Enumerators) {
        SCOPED_TRACE(name);
        const LFloatEaseType curve{value};
        const bool fallsShort = curve == LFloatEaseType::SineIn || curve == LFloatEaseType::QuadInOut;
        EXPECT_EQ(EaseEvaluate(curve, 0, 1), 0);
        EXPECT_EQ(EaseEvaluate(curve, LFloat::half, 1), Raw(middles[value]));
        EXPECT_EQ(EaseEvaluate(curve, 1, 1), 1);
        // A duration that is not a whole unit brings in rounding, and two curves then end one
        // thousandth short.
        EXPECT_EQ(EaseEvaluate(curve, Raw(1001), Raw(1001)), Raw(fallsShort ? 999 : 1000));
        EXPECT_EQ(EaseEvaluate(curve, 1, 0), 0);
    }
    // Time past the duration is not held at the end value.
    EXPECT_EQ(EaseEvaluate(LFloatEaseType::QuadOut, Raw(2500), 1), 0);
    EXPECT_ERROR(EaseEvaluate(LFloatEaseType{19}, 0, 1), OutOfRangeError, "easeType is out of range: 19");
}

TEST(HashTerms, AreTheSameOnEveryMachine) {
    using HashCodeExtension::GetHash;
    EXPECT_EQ(GetHash(Raw(1229)), 2);
    EXPECT_EQ(GetHash(Raw(-1)), 9973);
    EXPECT_EQ(GetHash(Raw(4294967296)), 2);
    EXPECT_EQ(GetHash(LVector2::zero), 36);
    EXPECT_EQ(GetHash(LVector3::zero), 138);
    EXPECT_EQ(GetHash(int8_t{-1}), -1);
    EXPECT_EQ(GetHash(std::optional<std::string>()), 0);
    EXPECT_EQ(GetHash(""), 371857150);
    EXPECT_EQ(GetHash("abc"), 1099313834);
    // The hash stops at the zero character, so this equals "abc".
    EXPECT_EQ(GetHash(std::string("abc\0d", 5)), 1099313834);
    // The character enters as the single unit 0x4E2D, not as its three UTF-8 bytes.
    EXPECT_EQ(GetHash("中"), ((5381 * 33) ^ 0x4E2D) + (371857150 - 5381));
}

TEST(DumpList, WritesPlainAndDumpableItems) {
    struct Dumpable {
        void DumpStr(std::string& text, std::string_view prefix) const { text += Format("{0}me\n", prefix); }
    };
    std::string text;
    // Plain items are written as index:value with nothing between them, so 0:5 and 1:7 run
    // together. Items with DumpStr get the prefix with a tab in front and write their own lines.
    BackUpUtil::DumpList("L", std::vector{5, 7}, text, "");
    BackUpUtil::DumpList("M", std::vector<Dumpable>(1), text, ">");
    EXPECT_EQ(text, "L Count:2\n[0:51:7]>M Count:1\n[\t>me\n]");
}

TEST(LTime, CountsWholeMillisecondsFromItsLastStart) {
    using namespace std::chrono_literals;
    LTime::TimePoint now(1h);
    LTime::SetClock([&] { return now; });
    Util::Utils::StartServices();
    // 1.5 milliseconds count as 1.
    now += 1500us;
    EXPECT_EQ(LTime::RealtimeSinceStartupMs(), 1);
    // Starting again moves the zero point to now, so the clock set back by 2 seconds reads -2000.
    Util::Utils::StartServices();
    now -= 2s;
    EXPECT_EQ(LTime::RealtimeSinceStartupMs(), -2000);
    // The clock refers to a local variable and must be replaced before that goes out of scope.
    LTime::SetClock({});
}

}  // namespace
}  // namespace tavro
