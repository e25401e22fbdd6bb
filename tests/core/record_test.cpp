/*
 * Checks the descriptions of enumerations and records, and the JSON reading and writing, deep
 * copying and comparing that work from them. MakeZoo supplies a sample with nested records, lists,
 * a map, null and animals of two kinds. Most JSON tests go from a text to a Zoo or back, while the
 * streaming test holds WriteJsonText against the text of the document that WriteJson builds.
 */
#include "core/record.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/deep_copy.h"
#include "core/json.h"
#include "core/ordered_map.h"
#include "support/expectations.h"
#include "support/heap_peak.h"
#include "support/sample_records.h"

namespace tavro {
namespace {

TEST(Enum, NamesItsValuesAndKeepsUnknownOnes) {
    EXPECT_EQ(Format("{0} {1} {2}", Mood::Angry, Mood::Furious, Mood{9}), "Angry Furious 9");
    EXPECT_EQ(DescribeEnum<Mood>().ValueOf("Furious"), 6);
    // Asleep is -1, a value like the others, so a name that is not found must give nullopt and not
    // some reserved number.
    EXPECT_EQ(DescribeEnum<Mood>().ValueOf("Asleep"), -1);
    EXPECT_EQ(DescribeEnum<Mood>().ValueOf("Happy"), std::nullopt);
}

TEST(Record, KnowsTheNamesItsFieldsAreStoredUnder) {
    const RecordType& type = RecordTypeOf<Zoo>();
    EXPECT_EQ(type.Name, "Zoo");
    EXPECT_EQ(type.FindField("Seed")->StoredName, "<Seed>k__BackingField");
    EXPECT_EQ(type.FindField("Open")->StoredName, "Open");
    EXPECT_EQ(RecordTypeOf<LVector2>().Fields[1].Name, "_y");
}

TEST(Record, FindsTheFieldsOfEachDescriptionMadeInTheSamePlace) {
    std::array<int32_t, 40> values{};
    std::optional<RecordType> type;
    for (const auto& [prefix, count] : {std::pair{"a", 9}, std::pair{"b", 40}}) {
        // Destroys the earlier description and makes the next at the same address, so that
        // anything remembered by address alone would still find the fields a0 to a8 when b8 is
        // asked for.
        type.emplace();
        type->Kind = TypeKind::Record;
        for (int i = 0; i < count; ++i) {
            const auto offset = static_cast<std::ptrdiff_t>(i * sizeof(int32_t));
            // The offset is in bytes from the start of the array: field 8 lies at 8 * 4 = 32,
            // which is values[8].
            type->Fields.push_back({.Name = Format("{0}{1}", prefix, i), .Type = &TypeOf<int32_t>, .Offset = offset});
        }
        // Comes after the last field is added and before the first read, so that the index covers
        // them all.
        type->IndexFields();
        ReadJsonText(Format(R"({{"{0}8": 5}})", prefix), *type, values.data());
        EXPECT_EQ(values[8], 5) << prefix;
        // Clears the 5 of the first round, which would otherwise let the second pass without a
        // read.
        values = {};
    }
}

TEST(Json, WritesEveryKindInDeclarationOrderAndReadsItBack) {
    // Prices keep the order of the map, 7 before -3, and moods are written as numbers, so the
    // nameless 9 survives. The animals in the list carry a "$type", but the cubs and the mascot do
    // not.
    const std::string text =
        R"({"Seed":18446744073709551615,"Open":true,"Motto":null,"Gate":{"_x":1500,"_y":-2},"Prices":{"7":2500,"-3":1},)"
        R"("Animals":[{"$type":"Wolf","Mood":5,"Cubs":[{"Mood":0,"Cubs":[]}]},null,{"$type":"Parrot","Words":["嗨"]}],)"
        R"("Moods":[6,9],"Paths":[[1,2],[]],"Mascot":{"Words":["hello"]}})";
    EXPECT_EQ(ToJson(MakeZoo()), text);
    EXPECT_TRUE(DeepEquals(FromJson<Zoo>(text), MakeZoo()));
}

TEST(Json, WritesTheTextOfItsDocumentInPiecesWithoutBuildingIt) {
    const auto streamed = [](ConstObject value) {
        std::vector<std::string> pieces;
        WriteJsonText(value, [&](std::string_view piece) { pieces.emplace_back(piece); });
        return pieces;
    };
    const auto whole = [&](ConstObject value) {
        std::string text;
        for (const std::string& piece : streamed(value)) text += piece;
        return text;
    };
    const auto documentText = [](ConstObject value) { return DumpJson(WriteJson(value)); };
    Zoo zoo = MakeZoo();
    zoo.Paths.assign(30'000, {1, -2, 3});
    const std::vector<std::string> pieces = streamed(ObjectOf(zoo));
    EXPECT_GT(pieces.size(), 1u);
    EXPECT_EQ(whole(ObjectOf(zoo)), documentText(ObjectOf(zoo)));
    // The paths' text takes 270 kB, and a document of them megabytes. What is written is held only until it makes a
    // piece of 64 KiB, in a text grown by doubling, which for a moment holds three pieces' worth.
    EXPECT_LT(PeakBytesOf([&] { WriteJsonText(ObjectOf(zoo), [](std::string_view) {}); }), 192u << 10);

    // Numbers and texts that the document's writer has its own ways with.
    for (const double number : {0.1, -0.0, 1e300, 5e-324, std::nan(""), HUGE_VAL}) {
        // The document's text is the measure here, so the two writers must agree even on infinity,
        // on NaN and, below, on bytes that are not UTF-8.
        EXPECT_EQ(whole(ObjectOf(number)), documentText(ObjectOf(number))) << number;
        const auto single = static_cast<float>(number);
        EXPECT_EQ(whole(ObjectOf(single)), documentText(ObjectOf(single))) << number;
    }
    const OrderedMap<std::string, std::string> texts = {
        {"\"\\/\b\x01\x7F", "\xFF\xC3"}, {"嗨", "\u2028"}, {"", " !/~' plain"}};
    EXPECT_EQ(whole(ObjectOf(texts)), documentText(ObjectOf(texts)));
}

TEST(Json, KeepsDefaultsIgnoresUnknownKeysAndConvertsTexts) {
    const auto zoo = FromJson<Zoo>(R"({"Other":[1],"Seed":-1,"Open":"TRUE","Paths":[["-12"]],"Animals":null})");
    // The -1 wraps around to the largest unsigned value instead of being refused.
    EXPECT_EQ(zoo.Seed, UINT64_MAX);
    EXPECT_TRUE(zoo.Open);
    EXPECT_EQ(zoo.Paths.at(0).at(0), -12);
    EXPECT_EQ(zoo.Gate, LVector2::one);
    // This is 2^53 + 1, which a double cannot hold: a detour through floating point would change
    // the last digit.
    EXPECT_EQ(FromJson<LFloat>("9007199254740993")._val, 9007199254740993);
}

TEST(Json, ErrorsGiveThePathOfTheBadValue) {
    // The integers are one past the largest of their type, 2^31 and 2^63. "Zoo" names a record,
    // but not a kind of Animal. The 5,000 open brackets are never closed, yet the depth is what
    // gets reported, as that limit is reached before the end of the text.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Paths":[[],[1,2147483648]]})", "Paths[1][1]: expected a 32-bit integer, found 2147483648"},
        {R"({"Gate":{"_x":1.5}})", "Gate._x: expected a 64-bit integer"},
        {R"({"Gate":{"_x":9223372036854775808}})", "Gate._x: expected a 64-bit integer"},
        {R"({"Prices":{"x":1}})", "Prices.x: expected a 32-bit integer"},
        {R"({"Open":"yes"})", "Open: expected true or false"},
        {R"({"Animals":[{"$type":"Zoo"}]})", "Animals[0].$type: expected a kind of Animal"},
        {R"({"Animals":[{}]})", "Animals[0]: expected an object with a \"$type\""},
        {R"({"Gate":null})", "Gate: expected a LVector2 object, found null"},
        {R"({"Open":)", "malformed JSON"},
        {R"({"Other":)" + std::string(5000, '['), "nested more than"},
    };
    for (const auto& [text, message] : cases) EXPECT_ERROR(FromJson<Zoo>(text), DataError, message);
}

TEST(Json, ReadsAListAtTheTopElementByElement) {
    using Paths = std::vector<std::vector<int32_t>>;
    // A null in place of an inner list gives an empty one.
    EXPECT_EQ(FromJson<Paths>(" [[1,2],null,[3]]"), (Paths{{1, 2}, {}, {3}}));
    // The missing _x is 0 here, the default of a lone LVector2, whereas the Gate of a Zoo starts
    // as LVector2::one.
    EXPECT_EQ(FromJson<std::vector<LVector2>>(R"([{"_x":1},{"_y":2}])").at(1), LVector2::Raw(0, 2));
    EXPECT_ERROR(FromJson<Paths>("[[1],[true]]"), DataError, "[1][0]: expected");
    EXPECT_ERROR(FromJson<Paths>("{}"), DataError, "expected an array");
}

TEST(DeepCopy, IsEqualAndSharesNothing) {
    const Zoo zoo = MakeZoo();
    Zoo copy = DeepCopy(zoo);
    EXPECT_TRUE(DeepEquals(copy, zoo));
    EXPECT_NE(copy.Animals[0], zoo.Animals[0]);

    // Were the mascot shared, this would change both zoos and they would still be equal.
    copy.Mascot->Words.push_back("bye");
    EXPECT_FALSE(DeepEquals(copy, zoo));

    // Undoes the added word, so that the order of the animals is the one difference left to find.
    copy = zoo;
    std::swap(copy.Animals[0], copy.Animals[2]);
    EXPECT_FALSE(DeepEquals(copy, zoo));
}

}  // namespace
}  // namespace tavro
