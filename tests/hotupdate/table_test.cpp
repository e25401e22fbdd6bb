/*
 * Builds binary table files from small byte helpers and checks how DeserializeEasy reads them into
 * Lua classes, registered C++ records and a plain tree. A file is a template, which names the
 * elements and their fields, followed by a body that refers to those by index. The fixture
 * prepares a script domain with the Lua classes and hands its assembly to DeserializeEasy, whose
 * setting is shared by all readers and must be taken back before the assembly dies. Damage
 * surfaces as DataError from direct calls and as ScriptError when the read runs inside Lua.
 */
#include <bit>

#include "hotupdate/script_assembly.h"
#include "hotupdate/tables/deserialize_easy.h"
#include "script_test_fixture.h"

namespace tavro {

struct RowTable {
    int32_t Id = 0;
    std::vector<LFloat> Rates;
};
TAVRO_RECORD(RowTable, Id, Rates);

struct ItemTable {
    // Wider than the 32-bit Int that ItemWithRows writes, so reading it here also covers widening.
    int64_t Id = 0;
    // Keeps the order of the file, where key 7 comes before key 3.
    OrderedMap<int32_t, std::string> Names;
    // Pointers, because a row in the file can be nothing and then reads as null.
    std::vector<std::shared_ptr<RowTable>> Row;
};
TAVRO_RECORD(ItemTable, Id, Names, Row);

namespace {

using namespace std::string_literals;
using FieldType::Bool, FieldType::Double, FieldType::Int, FieldType::Language, FieldType::List, FieldType::Long,
    FieldType::Object, FieldType::SimpleList, FieldType::String;
using testing::ElementsAre;
using Bytes = std::string;

// The pieces of a table file.

constexpr int Array = 1, IdList = 2, IdDict = 4;

// Writes the low `size` bytes of the value, lowest byte first. 300 in two bytes is 2C 01, and -1
// is FF FF, which is how the negative counts below are made.
Bytes Number(int64_t value, size_t size) {
    Bytes bytes;
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}
// Takes any type so that enums, bools and sizes all pass through the one cast.
Bytes U8(auto value) { return Number(static_cast<int64_t>(value), 1); }
Bytes I16(int value) { return Number(value, 2); }
Bytes I32(int value) { return Number(value, 4); }
Bytes I64(int64_t value) { return Number(value, 8); }
// The length counts bytes, not characters, so "七" has length 3. One byte of length is enough up to
// 127; longer texts need the length written by hand.
Bytes Text(const std::string& text) { return U8(text.size()) + text; }

// Adds neither count nor separator, so a caller has to write the count in front.
Bytes Joined(const std::vector<Bytes>& pieces) {
    Bytes bytes;
    for (const Bytes& piece : pieces) bytes += piece;
    return bytes;
}
// Flags can be combined: IdList | Array is a list whose entries are arrays.
Bytes FieldOf(const std::string& name, FieldType type, int flags = 0) { return Text(name) + U8(type) + U8(flags); }
// `isClass` is false for an element that holds plain values, such as a list of longs, and then
// needs no class in the script.
Bytes Element(const std::string& name, const std::vector<Bytes>& fields = {}, bool isClass = true) {
    return U8(isClass) + Text(name) + U8(fields.size()) + Joined(fields);
}
Bytes Template(const std::vector<Bytes>& elements) { return U8(elements.size()) + Joined(elements); }
/// Each value and child starts with its index.
Bytes Record(const std::vector<Bytes>& values, const std::vector<Bytes>& children = {}) {
    // Both counts stand before the first value, so an empty record is five bytes: the type and two
    // zero counts.
    return U8(Object) + I16(values.size()) + I16(children.size()) + Joined(values) + Joined(children);
}
// The smallest file for testing one field: a single element, whose field 0 gets the value.
Bytes OneField(const Bytes& field, const Bytes& value) {
    return Template({Element("Item", {field})}) + Record({U8(0) + value});
}

/// An item with two names and the rows 1, nothing and 2.
Bytes ItemWithRows() {
    // Row is element 1, hence the U8(1) before its list of three. The type byte 99 takes the place
    // of the middle row, and the last row leaves out Rates.
    return Template({Element("Item", {FieldOf("Id", Int), FieldOf("Names", Language, IdDict)}),
                     Element("Row", {FieldOf("Id", Int), FieldOf("Rates", FieldType::LFloat, Array)})}) +
           Record({U8(0) + I32(42), U8(1) + I16(2) + I32(7) + Text("七") + I32(3) + Text("three")},
                  {U8(1) + U8(List) + I16(3) + Record({U8(0) + I32(1), U8(1) + I16(1) + I64(-1500)}) + U8(99) +
                   Record({U8(0) + I32(2)})});
}

class Table : public testing::Test {
protected:
    Table() {
        ILRuntimeHelper::InitILRuntime(domain);
        // The returned map ties full class names to Lua tables, with a slash before a nested
        // class. RowTable has a `new` that supplies an empty Rates, which a row without that field
        // keeps. LostTable is named as a member type but is not in the map, which the test for
        // missing classes relies on.
        assembly.emplace(domain, domain.Run(R"(
            ItemTable = {Members = {Id = "int", Names = "string{}", Row = "RowTable[]", Tags = "long[]", When = "DateTime",
                                    Name = "string", On = "bool", Ratio = "double", Grid = "int[][]", Sets = "int[]{}",
                                    Lost = "LostTable"}}
            RowTable = {Members = {Id = "int", Rates = "LFloat[]"}}
            function RowTable.new() return setmetatable({Rates = {}}, RowTable) end
            return {["TavroClient.Game.ItemTable"] = ItemTable, ["TavroClient.Game.ItemTable/RowTable"] = RowTable}
        )"));
        DeserializeEasy::SetHotAssembly(&*assembly);
    }
    // Runs before the members are destroyed, so DeserializeEasy lets go of the assembly while it
    // still exists.
    ~Table() override { DeserializeEasy::SetHotAssembly(nullptr); }

    /// Evaluates `expression` with the table as `item`.
    bool Read(const Bytes& file, const std::string& expression = "true") {
        // The file arrives as the chunk's argument `...`, so its bytes never have to be escaped
        // into Lua source.
        const std::string source = "local item = DeserializeEasy.ReadBinary(..., ItemTable) return " + expression;
        return domain.Compile(source, "test").Call<bool>(file);
    }

    LogCapture logs;
    ScriptDomain domain;
    // Optional because it can only be built in the constructor's body, once the domain is set up.
    // As the last member it is destroyed before the domain it refers to.
    std::optional<ScriptAssembly> assembly;
};

TEST_F(Table, ReadsRecordsIntoTheScriptsClasses) {
    // This file is spelled out in bytes to be independent of the helpers. The s suffix keeps its
    // zero bytes, at which a plain C string would end.
    EXPECT_TRUE(
        Read("\1\1\4Item\1\2Id\2\0\0\1\0\0\0\0\x2A\0\0\0"s, "item.Id == 42 and getmetatable(item) == ItemTable"));
    // The row that is nothing becomes false rather than nil, since a nil would leave a hole and
    // make the list's length unreliable.
    EXPECT_TRUE(Read(ItemWithRows(), R"(item.Names[7] == "七" and item.Names[3] == "three" and #item.Row == 3
        and item.Row[1].Rates[1] == LFloat.Raw(-1500) and item.Row[2] == false
        and getmetatable(item.Row[3]) == RowTable and item.Row[3].Id == 2 and #item.Row[3].Rates == 0)"));
    EXPECT_TRUE(logs.Lines.empty());
}

TEST_F(Table, ReadsEachKindOfField) {
    // The length of Name is written in groups of seven bits, low group first: 0x80 gives 0 and
    // announces another byte, 0x01 gives 1 << 7, together 128. Negative counts in a record, as in
    // the last case, mean that it has nothing.
    const std::pair<Bytes, const char*> cases[] = {
        {OneField(FieldOf("On", Bool), U8(2)), "item.On == true"},
        {OneField(FieldOf("Ratio", Double), I64(std::bit_cast<int64_t>(0.25))), "item.Ratio == 0.25"},
        {OneField(FieldOf("When", FieldType::DateTime), Text("2020-03-04 05:06:07")), "item.When.Second == 7"},
        {OneField(FieldOf("Name", String), "\x80\x01" + Bytes(128, 'a')), "#item.Name == 128"},
        {OneField(FieldOf("Tags", Long, IdList), I16(1) + I64(1LL << 40)), "item.Tags[1] == 1 << 40"},
        {OneField(FieldOf("Grid", Int, IdList | Array), I16(2) + I16(0) + I16(1) + I32(5)), "item.Grid[2][1] == 5"},
        {OneField(FieldOf("Sets", Int, IdDict | Array), I16(1) + I32(-3) + I16(1) + I32(6)), "item.Sets[-3][1] == 6"},
        {Template({Element("Item"), Element("Tags", {}, false)}) +
             Record({}, {U8(1) + U8(SimpleList) + U8(Long) + I16(1) + I64(8)}),
         "item.Tags[1] == 8"},
        {Template({Element("Item")}) + U8(SimpleList) + U8(Int) + I16(1) + I32(9), "item[1] == 9"},
        {Template({Element("Item")}) + U8(List) + I16(1) + Record({}), "item == nil"},
        {Template({Element("Item")}) + U8(Object) + I16(-1) + I16(-1), "next(item) == nil"},
    };
    for (const auto& [file, truth] : cases) EXPECT_TRUE(Read(file, truth)) << truth;
}

TEST_F(Table, DropsWhatHasNoMemberOrClassAndReadsOn) {
    // The values of Extra must still be consumed, or Id would be read from the wrong byte. Its
    // count of -1 is passed over, while the same count for the existing member Tags is an error.
    const Bytes file =
        Template({Element("Item", {FieldOf("Extra", Int, Array), FieldOf("Id", Int)}), Element("Lost")}) +
        Record({U8(0) + I16(1) + I32(1), U8(0) + I16(-1), U8(1) + I32(42)}, {U8(1) + Record({})});
    EXPECT_TRUE(Read(file, "item.Id == 42 and item.Extra == nil and item.Lost == nil"));
    EXPECT_THAT(logs.Messages(LogLevel::Warning), ElementsAre("配置表中的类 ItemTable/LostTable 在代码中没有找到！"));
}

TEST_F(Table, LogsValuesThatMakeNoSenseAndReadsOn) {
    EXPECT_TRUE(Read(OneField(FieldOf("Name", FieldType{9}), Text("odd")), "item.Name == 'odd'"));
    EXPECT_TRUE(Read(OneField(FieldOf("When", FieldType::DateTime), Text("soon")), "item.When.Year == 1"));
    EXPECT_TRUE(Read(Template({Element("Item")}) + U8(SimpleList) + U8(9) + I16(0), "#item == 0"));
    // Comes after the three reads above, which need the classes. The errors are compared in order
    // at the end.
    DeserializeEasy::SetHotAssembly(nullptr);
    EXPECT_TRUE(Read(ItemWithRows(), "item == nil"));
    // Without a domain the body is never read, so damage there raises nothing; the template is still read.
    EXPECT_TRUE(Read(Template({Element("Item")}) + Record({U8(0)}), "item == nil"));
    // Cuts the template inside the name "Item", and this raises even with no assembly set.
    EXPECT_ANY_THROW(Read(Template({Element("Item", {FieldOf("Id", Int)})}).substr(0, 4)));
    EXPECT_THAT(logs.Messages(LogLevel::Error),
                ElementsAre("DeserializeEasy 中解析错误！ 没有这个类型！", "DeserializeEasy 中 DateTime 解析错误！",
                            "DeserializeEasy 遇到不识别的类型: 9", "需要先注册 AppDomain 才能进行解析",
                            "需要先注册 AppDomain 才能进行解析"));
}

TEST_F(Table, RefusesStructuralDamage) {
    // The length FF FF FF FF 07 decodes to 2^31 - 1, far more than the file holds. Text is not
    // converted to a number even if it reads "42", and an empty array is refused for an int as
    // well.
    const std::pair<Bytes, const char*> cases[] = {
        {Template({}) + Record({}), "no element 0"},
        {Template({Element("Item")}) + Record({}, {U8(1) + Record({})}), "no element 1"},
        {Template({Element("Item")}) + Record({U8(0)}), "no field 0"},
        {OneField(FieldOf("Tags", Long, Array), I16(-1)), "negative count"},
        {OneField(FieldOf("Name", String), "\xFF\xFF\xFF\xFF\x07"), "ends too early"},
        {OneField(FieldOf("Id", String), Text("42")), "for Id is no int"},
        {OneField(FieldOf("Id", Int, Array), I16(0)), "for Id is no int"},
        {Template({Element("Item"), Element("Row")}) + Record({}, {U8(1) + Record({})}), "for Row is no RowTable[]"},
        {OneField(FieldOf("Names", String, IdDict), I16(2) + I32(3) + Text("") + I32(3) + Text("")),
         "repeats the key 3"},
    };
    for (const auto& [file, error] : cases) EXPECT_ERROR(Read(file), ScriptError, error);

    const Bytes whole = ItemWithRows();
    // Counts come before what they count, so a cut at any point, even down to an empty file,
    // leaves something missing.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(DeserializeEasy::ReadBinary(whole.substr(0, length)), DataError) << length;
    }
}

TEST_F(Table, RefusesBodiesNestedDeeperThanTheLimit) {
    const auto nested = [](int depth) {
        // Wraps depth - 1 lists of one entry around a record, which makes `depth` bodies in all.
        // The depth must be at least 1.
        return Template({Element("Item")}) + Joined(std::vector(depth - 1, U8(List) + I16(1))) + Record({});
    };
    EXPECT_NO_THROW(DeserializeEasy::ToObject(nested(200)));
    EXPECT_ERROR(DeserializeEasy::ToObject(nested(201)), DataError, "deeper than 200");
    // Far past the limit, the error has to come at level 201 instead of after a recursion that
    // could exhaust the stack.
    EXPECT_ERROR(DeserializeEasy::ReadBinary(nested(100'000)), DataError, "deeper than 200");
}

TEST_F(Table, ReadsIntoTheProgramsRecords) {
    // Both types are registered before the read, since an item contains rows. The nested class is
    // joined with a plus here, not with the slash of the script's names.
    DeserializeEasy::RegisterMainType<ItemTable>("TavroClient.ItemTable");
    DeserializeEasy::RegisterMainType<RowTable>("TavroClient.ItemTable+RowTable");
    const auto item = DeserializeEasy::ReadBinary<ItemTable>(ItemWithRows());

    EXPECT_EQ(item->Id, 42);
    EXPECT_THAT(item->Names, ElementsAre(std::pair(7, "七"s), std::pair(3, "three"s)));
    ASSERT_EQ(item->Row.size(), 3);
    EXPECT_THAT(item->Row[0]->Rates, ElementsAre(tavro::LFloat::Raw(-1500)));
    EXPECT_EQ(item->Row[1], nullptr);
    EXPECT_ERROR(DeserializeEasy::ReadBinary<RowTable>(ItemWithRows()), DataError, "is no RowTable");
}

TEST_F(Table, ReadsIntoAPlainTree) {
    const DataObject item = DeserializeEasy::ToObject(ItemWithRows());
    EXPECT_EQ(item["Id"]->As<int32_t>(), 42);
    // The tree keeps the type from the file, and a 32-bit value is not handed out as a 64-bit one.
    EXPECT_THROW(item["Id"]->As<int64_t>(), DataError);
    EXPECT_EQ((*item["Names"])[3]->ToString(), "three");
    EXPECT_EQ(item["Row"]->Count(), 3);
    // Rows count from 0 here, unlike in Lua. Row 1 is the one that is nothing, yet it is a node
    // and reads as 0; index 3 is past the end and gives a null pointer.
    EXPECT_EQ((*item["Row"])[1]->As<double>(), 0);
    EXPECT_EQ((*item["Row"])[3], nullptr);
    EXPECT_FALSE(item.ContainsKey("Other"));

    // A field and a child element share the name Id, and the field's value is the one that stays.
    const Bytes twins = Template({Element("Item", {FieldOf("Id", Int)}), Element("Id")}) +
                        Record({U8(0) + I32(5)}, {U8(1) + Record({})});
    EXPECT_EQ(DeserializeEasy::ToObject(twins)["Id"]->ToString(), "5");
}

}  // namespace
}  // namespace tavro
