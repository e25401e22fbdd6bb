/*
 * Reads JSON texts into sample records, lists and documents, and checks the values, the refusals
 * with their paths and the heap held at the peak. Repeated and Counted build the long texts
 * outside the measured call, so that PeakBytesOf sees the reading alone. Several texts break off
 * right after the fault they are about: a reader that went on would report malformed JSON instead.
 * The guard tests hand ReadJsonText callbacks that see values during the read and can drop or
 * refuse them.
 */
#include <nlohmann/json.hpp>

#include "core/json.h"
#include "support/expectations.h"
#include "support/heap_peak.h"
#include "support/sample_records.h"

namespace tavro {
namespace {

// The separator goes before each piece but the first, so Repeated("{}", 3) gives "{},{},{}" with
// no comma left over. An empty separator gives plain runs, such as brackets to nest.
std::string Repeated(std::string_view piece, size_t times, std::string_view separator = ",") {
    std::string text;
    for (size_t i = 0; i < times; ++i) text.append(i ? separator : "").append(piece);
    return text;
}

/// What reading holds of a text that it passes over, however long.
constexpr size_t LittleOfIt = 16 << 10;

TEST(JsonReading, PassesOverWhatNoFieldTakesWithoutBuildingIt) {
    const std::string lists = R"({"Other":[)" + Repeated("{}", 200'000) + R"(],"Paths":[[7]]})";
    const std::string wide = R"({"Paths":[[7]],"Other":{)" + Repeated(R"("k":[[]])", 19'000) + "}}";
    // The 99 brackets and the object around them make 100 levels, the deepest nesting that is
    // still taken; likewise the 19,000 keys above stay under the limit of 20,000. In this text and
    // the first, Paths comes after the skipped value, which shows that the reader finds its place
    // again.
    const std::string deep = R"({"Other":)" + Repeated("[", 99, "") + Repeated("]", 99, "") + R"(,"Paths":[[7]]})";
    for (const std::string& text : {lists, wide, deep}) {
        Zoo zoo;
        EXPECT_LT(PeakBytesOf([&] { zoo = FromJson<Zoo>(text); }), LittleOfIt) << text.substr(0, 40);
        EXPECT_EQ(zoo.Paths, (std::vector<std::vector<int32_t>>{{7}}));
    }
}

/// "[0,1,...]" up to `count` numbers.
std::string Counted(int32_t count) {
    std::string text = "[";
    for (int32_t i = 0; i < count; ++i) text.append(i ? "," : "").append(std::to_string(i));
    return text + "]";
}

TEST(JsonReading, ALongListHoldsAboutTwiceItsElementsAtItsPeakAtAnyLength) {
    // Just short of a power of two, and just past one, where a list grown by doubling holds three times its elements.
    for (const int32_t count : {(1 << 17) - 1, (1 << 17) + 1}) {
        const std::string text = Counted(count);
        std::vector<int32_t> read;
        const size_t peak = PeakBytesOf([&] { ReadJsonText(text, TypeOf<std::vector<int32_t>>(), &read); });
        // Growth by doubling at 2^17 + 1 elements would hold the old room for 2^17 beside a new
        // one for 2^18, three times the elements, and so break this bound of 2.25 times.
        EXPECT_LT(static_cast<double>(peak), 2.25 * count * sizeof(int32_t)) << count;
        // The size is asserted first, since the loop below would otherwise index past the end of a
        // short list.
        ASSERT_EQ(read.size(), static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) ASSERT_EQ(read[i], i);
    }
    // The place of an element counts those set aside.
    std::string wrongLast = Counted(1 << 17);
    // Goes in before the closing bracket. The counted numbers take the places 0 to 131071, so the
    // bad element has the index 131072.
    wrongLast.insert(wrongLast.size() - 1, ",true");
    EXPECT_ERROR(FromJson<std::vector<int32_t>>(wrongLast), DataError,
                 "[131072]: expected a 32-bit integer, found true");
}

TEST(JsonReading, AGuardDropsElementsOfALongListAsTheyAreRead) {
    std::vector<size_t> keptCounts;
    // Returning false drops the element. The count passed in already includes the element at hand,
    // as if it were kept: 0 comes with 1, then 1 and 2 are dropped, and 3 comes with 2. The cast
    // holds because the list read below is one of int32_t.
    const JsonGuard guard{
        .ElementRead =
            [&](const ListType&, const void*, const void* element, size_t kept) {
                if (*static_cast<const int32_t*>(element) % 3 != 0) return false;
                keptCounts.push_back(kept);
                return true;
            },
    };
    std::vector<int32_t> read;
    ReadJsonText(Counted(300'000), TypeOf<std::vector<int32_t>>(), &read, guard);
    ASSERT_EQ(read.size(), 100'000u);
    for (size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i], static_cast<int32_t>(3 * i));
        ASSERT_EQ(keptCounts[i], i + 1);
    }
}

TEST(JsonReading, FindsEachRepeatedKeyOfAWideMap) {
    // Every key of the map is there twice, so that each must be found again among those before it.
    std::string text = R"({"Prices":{)";
    // Gives "0":1,"0":1,"1":1,"1":2 and so on, the later value of a key being one more than the
    // key. The 20,000 keys are just as many as one object may have, since repeated ones count
    // towards that limit too.
    for (int i = 0; i < 10'000; ++i) text += Format(R"({0}"{1}":1,"{1}":{2})", i ? "," : "", i, i + 1);
    text += "}}";
    Zoo zoo;
    zoo = FromJson<Zoo>(text);
    ASSERT_EQ(zoo.Prices.size(), 10'000u);
    EXPECT_EQ((zoo.Prices.end() - 1)->first, 9'999);
    EXPECT_EQ((zoo.Prices.end() - 1)->second, LFloat::Raw(10'000));
}

TEST(JsonReading, ARepeatedKeyCountsAsThoughTheEarlierWereAbsent) {
    const auto zoo = FromJson<Zoo>(
        R"({"Motto":"a","Gate":{"_x":5},"Prices":{"7":1,"8":2,"7":3},"Motto":"b","Gate":{"_y":2},"Moods":[5],)"
        R"("Moods":[],"Animals":[{"Mood":6,"$type":"Wolf","Mood":0}]})");
    EXPECT_EQ(zoo.Motto, "b");
    // The second Gate starts from the field's default and not from the first Gate: _x is that of
    // LVector2::one, not 5.
    EXPECT_EQ(zoo.Gate, LVector2::Raw(LVector2::one.x._val, 2));
    ASSERT_EQ(zoo.Prices.size(), 2u);
    // The key 7 keeps its place before 8, though its value comes from the later entry.
    EXPECT_EQ(zoo.Prices.begin()->first, 7);
    EXPECT_EQ(zoo.Prices.begin()->second, LFloat::Raw(3));
    EXPECT_TRUE(zoo.Moods.empty());
    EXPECT_EQ(dynamic_cast<const Wolf&>(*zoo.Animals.at(0)).Mood, Mood::Calm);

    // A document keeps the first place and the last value, however wide the object.
    const Json json = ParseJson("{" + Repeated(R"("k":1,"j":2)", 20, ",") + R"(,"k":3})");
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json.begin().key(), "k");
    EXPECT_EQ(json["k"], 3);
    // The keys "0" to "99" and "a" make 101 members. Both "a" and "50" come again at the end, when
    // the object is already wide.
    const Json wide = ParseJson("{" + Repeated(R"("a":0)", 1, "") + "," + [] {
        std::string keys;
        for (int i = 0; i < 100; ++i) keys += Format(R"("{0}":{0},)", i);
        return keys;
    }() + R"("a":1,"50":-1})");
    EXPECT_EQ(wide.size(), 101u);
    EXPECT_EQ(wide["a"], 1);
    EXPECT_EQ(wide["50"], -1);
}

TEST(JsonReading, TakesTheKindWhereverItStandsInItsObject) {
    const auto zoo = FromJson<Zoo>(
        R"({"Animals":[{"Mood":5,"Cubs":[{"Mood":6}],"Words":["x"],"$type":"Wolf"},{"Words":["hi"],"$type":"Parrot"}]})");
    // The cast to a reference throws if the kind is wrong. Words, which stands before the kind
    // here, is a field of Parrot and has no effect on a Wolf.
    const auto& wolf = dynamic_cast<const Wolf&>(*zoo.Animals.at(0));
    EXPECT_EQ(wolf.Mood, Mood::Angry);
    EXPECT_EQ(wolf.Cubs.at(0).Mood, Mood::Furious);
    EXPECT_EQ(dynamic_cast<const Parrot&>(*zoo.Animals.at(1)).Words, std::vector<std::string>{"hi"});

    // What comes before the kind is held only where some kind has a field of that name.
    const std::string text = R"({"Animals":[{"Other":[)" + Repeated("{}", 100'000) + R"(],"$type":"Parrot"}]})";
    EXPECT_LT(PeakBytesOf([&] { (void)FromJson<Zoo>(text); }), LittleOfIt);

    const std::pair<std::string, std::string> refused[] = {
        {R"({"Animals":[{"Mood":5}]})", "Animals[0]: expected an object with a \"$type\", found an object"},
        {R"({"Animals":[{"Mood":5,"$type":7}]})", "Animals[0].$type: expected a text, found 7"},
        {R"({"Animals":[{"$type":[]}]})", "Animals[0].$type: expected a text, found an array"},
        {R"({"Animals":[{"Mood":[],"$type":"Wolf"}]})", "Animals[0].Mood: expected a 32-bit integer, found an array"},
        {R"({"Animals":[{"$type":"Wolf","$type":"Parrot"}]})", "Animals[0].$type: expected \"Wolf\" again"},
        {R"({"Animals":[[]]})", "Animals[0]: expected an object with a \"$type\", found an array"},
    };
    for (const auto& [text, message] : refused) EXPECT_ERROR(FromJson<Zoo>(text), DataError, message);
    EXPECT_NO_THROW(FromJson<Zoo>(R"({"Animals":[{"$type":"Wolf","$type":"Wolf"}]})"));
}

TEST(JsonReading, TakesTextsForIntegersButNotForEnumerations) {
    EXPECT_EQ(FromJson<Zoo>(R"({"Paths":[["12"," -3"]]})").Paths.at(0), (std::vector<int32_t>{12, -3}));
    // The text "5" is refused although the number 5 is taken for the same field below.
    EXPECT_ERROR(FromJson<Zoo>(R"({"Moods":["5"]})"), DataError, R"(Moods[0]: expected a 32-bit integer, found "5")");
    EXPECT_ERROR(FromJson<Zoo>(R"({"Animals":[{"$type":"Wolf","Mood":"5"}]})"), DataError, "Animals[0].Mood");
    EXPECT_EQ(FromJson<Zoo>(R"({"Moods":[5,-1]})").Moods, (std::vector<Mood>{Mood::Angry, Mood::Asleep}));
}

TEST(JsonReading, ARefusalShowsAKeyInItsPathOnOneShortLine) {
    // A map's key becomes part of the path. The second key holds a line break and a dot, so it is
    // shown quoted and escaped, where it can neither split the line nor pass for a further step of
    // the path. The found text is counted with its quotes: 100,000 digits and 2 make 100,002
    // bytes.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Prices":{")" + std::string(100'000, '7') + R"(":1}})",
         "Prices.777777777777777777777777... (100000 bytes): expected a 32-bit integer, found "
         R"("77777777777777777777777... (100002 bytes))"},
        {R"({"Prices":{"1\nPrices.2\u001b":1}})",
         R"(Prices."1\nPrices.2\u001b": expected a 32-bit integer, found "1\nPrices.2\u001b")"},
    };
    for (const auto& [text, message] : cases) {
        try {
            (void)FromJson<Zoo>(text);
            ADD_FAILURE() << "not refused: " << message;
        } catch (const DataError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(JsonReading, RefusesAtTheTokenThatBreaksALimit) {
    // Were the rest read, it would be refused as malformed instead.
    const std::string cut = R"(,"Open":)";
    // The object is the first level and its start takes nine columns, so the 100th bracket, in
    // column 109, opens level 101. In the second text ten columns come first and each key with its
    // value and comma takes six, which puts key 20,001 in column 120,011.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Other":)" + Repeated("[", 101, "") + cut, "nested more than 100 deep at line 1, column 109"},
        {R"({"Other":{)" + Repeated(R"("k":0)", 20'001) + cut, "more than 20000 keys, at line 1, column 120011"},
        {R"({"Paths":[[1],[true]])" + cut, "Paths[1][0]: expected a 32-bit integer, found true"},
    };
    for (const auto& [text, message] : cases) EXPECT_ERROR(FromJson<Zoo>(text), DataError, message);
}

TEST(JsonReading, AGuardRefusesAValueWithItsPath) {
    JsonGuard guard{
        .FieldRead =
            [](const RecordType&, const Field& field, const void* value) {
                // The name is tested before the cast, as the pointer carries no type of its own.
                // The error thrown here has no path; the reader puts "[1]._y: " before it.
                if (field.Name == "_y" && *static_cast<const int64_t*>(value) > 9) throw DataError("is too far");
            },
        .ElementAdded =
            [](const ListType&, size_t count) {
                // Here the count is of the elements already in the list, without the one being
                // added: two points pass, and the third is refused at its opening brace, before
                // the text breaks off.
                if (count == 2) throw DataError("holds more than two");
            },
    };
    std::vector<LVector2> points;
    const auto read = [&](std::string_view text) {
        ReadJsonText(text, TypeOf<std::vector<LVector2>>(), &points, guard);
    };
    EXPECT_NO_THROW(read(R"([{"_y":9},{"_x":1}])"));
    EXPECT_ERROR(read(R"([{"_y":9},{"_y":10},)"), DataError, "[1]._y: is too far");
    EXPECT_ERROR(read(R"([{},{},{)"), DataError, "holds more than two");
}

}  // namespace
}  // namespace tavro
