/*
 * Pins down the edge cases of the core helpers: integer arithmetic, text, logging, checked access
 * and the containers that keep insertion order. Each test stands alone and works on literal
 * values.
 */
#include <cmath>

#include "core/checked.h"
#include "core/integer.h"
#include "core/ordered_map.h"
#include "core/ordered_set.h"
#include "core/text.h"
#include "support/expectations.h"
#include "support/log_capture.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(Integer, DivisionNeverTraps) {
    // Being volatile, the divisors are not known to the compiler, so the division takes place at
    // run time.
    volatile int32_t zero = 0;
    volatile int32_t minusOne = -1;
    EXPECT_EQ(SafeDiv(7, zero), 0);
    // The remainder by zero is the dividend, which keeps a = quotient * b + remainder true: 0 * 0
    // + 7 = 7.
    EXPECT_EQ(SafeRem(7, zero), 7);
    // The true quotient, 2147483648, does not fit, so the result wraps back to INT32_MIN.
    EXPECT_EQ(SafeDiv(INT32_MIN, minusOne), INT32_MIN);
    EXPECT_EQ(SafeDiv(INT64_MIN, minusOne), INT64_MIN);
    EXPECT_EQ(SafeRem(INT64_MIN, minusOne), 0);
    EXPECT_EQ(SafeDiv(-7, 2), -3);
    EXPECT_EQ(SafeRem(-7, 2), -1);
    // UINT32_MAX has the bits of -1, but the special case for -1 must not apply to unsigned types.
    EXPECT_EQ(SafeRem(7u, UINT32_MAX), 7u);
}

TEST(Integer, CastsFromFloatsSaturate) {
    EXPECT_EQ(SaturatingCast<int32_t>(-1.9f), -1);
    // This float is exactly 2^31, one more than INT32_MAX.
    EXPECT_EQ(SaturatingCast<int32_t>(2147483648.0f), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int64_t>(-INFINITY), INT64_MIN);
    EXPECT_EQ(SaturatingCast<int64_t>(NAN), 0);
}

TEST(Text, ParsesOnlyWholeDecimalsThatFit) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
    for (const char* bad : {"", "2147483648", "1.0", "1x", "+-1", "0x1"}) EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
}

TEST(Text, SplitsAndReplaces) {
    EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    // The inserted text is not searched again, or this would never end.
    EXPECT_EQ(ReplaceAll("aXXbXX", "XX", "XXX"), "aXXXbXXX");
}

TEST(Text, ConvertsUnicodeAndSurvivesMalformedBytes) {
    EXPECT_EQ(ToUtf16("aé中😀"), u"aé中😀");
    EXPECT_EQ(EncodeUtf8(U"aé中😀"), "aé中😀");
    // Each malformed byte becomes one replacement character: two for the overlong C0 80, two for
    // the sequence that breaks off after E4 B8.
    EXPECT_EQ(DecodeUtf8("\xC0\x80z\xE4\xB8"), U"\uFFFD\uFFFDz\uFFFD\uFFFD");
}

TEST(Log, FillsFormatsAndTakesALoneMessageAsItIs) {
    const LogCapture log;
    DebugService::LogWarning("{1} then {0}", false, LFloat::half);
    DebugService::LogWarning("{not a format}");
    DebugService::LogFatal(LVector2(1, 2));
    EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre("0.5 then False", "{not a format}"));
    EXPECT_THAT(log.Messages(LogLevel::Fatal), ElementsAre("(1,2)"));
}

TEST(Checked, NamesWhatIsMissing) {
    const std::vector<int> list = {4};
    EXPECT_EQ(At(list, 0, "TeamList"), 4);
    EXPECT_ERROR(At(list, -1, "TeamList"), OutOfRangeError, "TeamList has no entry -1");
    EXPECT_ERROR(Require(std::optional<int>(), "Dragon"), DataError, "Dragon is missing");
}

TEST(OrderedMap, KeepsTheOrderOfFirstInsertion) {
    OrderedMap<int, char> map = {{9, 'a'}, {1, 'b'}, {5, 'c'}};
    // Setting an existing key changes its value and keeps its place. Only removing 9 and setting
    // it again moves it to the end.
    map.Set(1, 'B');
    // Add refuses a key that is present and leaves its value 'c' alone.
    EXPECT_FALSE(map.Add(5, 'x'));
    EXPECT_TRUE(map.Remove(9));
    map.Set(9, 'A');
    EXPECT_THAT(map, ElementsAre(Pair(1, 'B'), Pair(5, 'c'), Pair(9, 'A')));
    EXPECT_EQ(map.At(5, "AttrDic"), 'c');
    EXPECT_ERROR(map.At(2, "AttrDic"), OutOfRangeError, "AttrDic has no key 2");
}

TEST(OrderedSet, KeepsTheOrderOfFirstInsertion) {
    OrderedSet<int> set;
    for (const int item : {9, 1, 9, 5}) set.Add(item);
    set.Remove(1);
    set.Add(1);
    EXPECT_THAT(set, ElementsAre(9, 5, 1));
}

}  // namespace
}  // namespace tavro
