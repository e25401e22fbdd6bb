/*
 * Pins the random sequence and the way draws become ranges, where any change would alter results
 * that depend on a seed. Most range checks use a fresh service, so they start from FirstDraw and
 * their numbers can be worked out by hand.
 */
#include "fight/framework/services/random_service.h"

#include "core/error.h"
#include "support/expectations.h"

namespace tavro {
namespace {

constexpr uint32_t FirstDraw = 16838;
constexpr uint32_t SecondDraw = 1907990780;

TEST(Random, GivesTheKnownSequence) {
    RandomService random;
    EXPECT_EQ(random.Next(), FirstDraw);
    EXPECT_EQ(random.Next(), SecondDraw);
    EXPECT_EQ(random.Next(), 2766160919U);

    random.InitSeed(12345);
    EXPECT_EQ(random.Next(), 207868892U);
    random.InitSeed(0);
    EXPECT_EQ(random.Next(), 0U);
}

TEST(Random, MapsADrawIntoEachKindOfRange) {
    EXPECT_EQ(RandomService().Range(0, 100), 38);
    // 16838 modulo 100 is 38.
    EXPECT_EQ(RandomService().Range(5U, 5U), 5 + FirstDraw);
    EXPECT_EQ(RandomService().Next(0), 16838);
    EXPECT_EQ(RandomService().Next(-100), 38);
    EXPECT_EQ(RandomService().Value(), LFloat::Raw(838));
    EXPECT_EQ(RandomService().Roll(), LFloat::Raw(16838));
    // LFloat holds thousandths, so the width is 10000: 16838 modulo 10000 is 6838, less 5000 gives
    // 1838.
    EXPECT_EQ(RandomService().Range(LFloat(-5), LFloat(5)), LFloat::Raw(1838));
    // Each component is a range from minus to plus itself. The zero one uses no draw, so y gets
    // the first.
    EXPECT_EQ(RandomService().Range(LVector2{LFloat(0), LFloat(3)}), LVector2(LFloat(0), LFloat::Raw(1838)));
    EXPECT_EQ(RandomService().Range(LVector2{LFloat(5), LFloat(5)}), LVector2(LFloat::Raw(1838), LFloat::Raw(-4220)));
}

TEST(Random, ADrawAboveTheSignedRangeStillLandsInside) {
    RandomService random;
    random.Next();
    random.Next();
    // The third draw, 2766160919, does not fit a signed 32-bit integer.
    EXPECT_EQ(random.Range(0, 100), 19);
}

TEST(Random, DrawsNothingForASingleValueOrABadRange) {
    RandomService random;
    // The upper end is exclusive, so 7 is the only choice.
    EXPECT_EQ(random.Range(7, 8), 7);
    EXPECT_EQ(random.Range(7, 2), 7);
    EXPECT_EQ(random.Range(LFloat(2), LFloat(2)), LFloat(2));
    EXPECT_ERROR(random.Range(5U, 3U), OutOfRangeError, "'5' cannot be greater than 3.");
    EXPECT_ERROR(random.Range(LFloat(5), LFloat(3)), OutOfRangeError, "min:5 cannot be greater than max:3.");
    EXPECT_THROW(random.Range(LVector2{LFloat(-1), LFloat(0)}), OutOfRangeError);

    // Still the first draw, so none of the calls above used one.
    EXPECT_EQ(random.Next(), FirstDraw);
    random.Range(7, 9);
    EXPECT_NE(random.Next(), SecondDraw);
}

}  // namespace
}  // namespace tavro
