#include "core/record.h"

#include "core/deep_copy.h"
#include "core/json.h"
#include "support/expectations.h"
#include "support/sample_records.h"

namespace tavro {
namespace {

TEST(Enum, NamesItsValuesAndKeepsUnknownOnes) {
    EXPECT_EQ(Format("{0} {1} {2}", Mood::Angry, Mood::Furious, Mood{9}), "Angry Furious 9");
    EXPECT_EQ(DescribeEnum<Mood>().ValueOf("Furious"), 6);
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

TEST(Json, WritesEveryKindInDeclarationOrderAndReadsItBack) {
    const std::string text =
        R"({"Seed":18446744073709551615,"Open":true,"Motto":null,"Gate":{"_x":1500,"_y":-2},"Prices":{"7":2500,"-3":1},)"
        R"("Animals":[{"$type":"Wolf","Mood":5,"Cubs":[{"Mood":0,"Cubs":[]}]},null,{"$type":"Parrot","Words":["嗨"]}],)"
        R"("Moods":[6,9],"Paths":[[1,2],[]],"Mascot":{"Words":["hello"]}})";
    EXPECT_EQ(ToJson(MakeZoo()), text);
    EXPECT_TRUE(DeepEquals(FromJson<Zoo>(text), MakeZoo()));
}

TEST(Json, KeepsDefaultsIgnoresUnknownKeysAndConvertsTexts) {
    const auto zoo = FromJson<Zoo>(R"({"Other":[1],"Seed":-1,"Open":"TRUE","Paths":[["-12"]],"Animals":null})");
    EXPECT_EQ(zoo.Seed, UINT64_MAX);
    EXPECT_TRUE(zoo.Open);
    EXPECT_EQ(zoo.Paths.at(0).at(0), -12);
    EXPECT_EQ(zoo.Gate, LVector2::one);
    EXPECT_EQ(FromJson<LFloat>("9007199254740993")._val, 9007199254740993);
}

TEST(Json, ErrorsGiveThePathOfTheBadValue) {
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
    EXPECT_EQ(FromJson<Paths>(" [[1,2],null,[3]]"), (Paths{{1, 2}, {}, {3}}));
    EXPECT_EQ(FromJson<std::vector<LVector2>>(R"([{"_x":1},{"_y":2}])").at(1), LVector2::Raw(0, 2));
    EXPECT_ERROR(FromJson<Paths>("[[1],[true]]"), DataError, "[1][0]: expected");
    EXPECT_ERROR(FromJson<Paths>("{}"), DataError, "expected an array");
}

TEST(DeepCopy, IsEqualAndSharesNothing) {
    const Zoo zoo = MakeZoo();
    Zoo copy = DeepCopy(zoo);
    EXPECT_TRUE(DeepEquals(copy, zoo));
    EXPECT_NE(copy.Animals[0], zoo.Animals[0]);

    copy.Mascot->Words.push_back("bye");
    EXPECT_FALSE(DeepEquals(copy, zoo));

    copy = zoo;
    std::swap(copy.Animals[0], copy.Animals[2]);
    EXPECT_FALSE(DeepEquals(copy, zoo));
}

}  // namespace
}  // namespace tavro
