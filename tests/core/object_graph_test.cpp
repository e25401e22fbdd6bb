#include "core/object_graph/object_graph.h"

#include "core/deep_copy.h"
#include "core/object_graph/parsed_graph.h"
#include "support/expectations.h"
#include "support/heap_peak.h"
#include "support/sample_records.h"

namespace tavro {
namespace {

using namespace std::string_literals;

const GraphNaming Naming{"Lib", "N", {&TypeOf<LFloat>(), &TypeOf<LVector2>()}, "N.Math"};

template <class T>
T Read(std::string_view bytes) {
    T value;
    ReadObjectGraph(bytes, Naming, TypeOf<T>(), &value);
    return value;
}

std::string Int(uint32_t value) { return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)}; }
std::string Text(const std::string& text) { return char(text.size()) + text; }

/// A text record of its own, with the id 9, that nothing refers to.
std::string Padding(size_t size) {
    std::string length;
    for (size_t left = size;; left >>= 7) {
        const bool isLast = left < 0x80;
        length += char((left & 0x7F) | (isLast ? 0 : 0x80));
        if (isLast) break;
    }
    return "\x06" + Int(9) + length + std::string(size, 'x');
}

/// A stream whose root has the id 1.
std::string Stream(const std::string& records) {
    return "\x00"s + Int(1) + Int(-1) + Int(1) + Int(0) + "\x0C" + Int(2) + Text("Lib") + records + "\x0B";
}

/// An object of the class N.<name> whose one member, declared as any object, refers to the id 3.
std::string Owner(const std::string& name, const std::string& member) {
    return "\x05" + Int(1) + Text("N." + name) + Int(1) + Text(member) + "\x02" + Int(2) + "\x09" + Int(3);
}

/// A list with the id 3, whose array has the id 4.
std::string List(uint32_t size) {
    return "\x04" + Int(3) + Text("System.Collections.Generic.List`1[[x]]") + Int(2) + Text("_items") + Text("_size") +
           "\x02\x00\x08\x09"s + Int(4) + Int(size);
}

TEST(ObjectGraph, WritesAValueTypeByteForByte) {
    const std::string layout = Text("N.Math.LFloat") + Int(1) + Text("_val") + "\x00\x09"s + Int(2);
    EXPECT_EQ(WriteObjectGraph(ObjectOf(LFloat::Raw(-2)), Naming),
              Stream("\x05" + Int(1) + layout + Int(-2) + Int(-1)));
}

TEST(ObjectGraph, RoundTripsEveryKindAndKeepsWhatIsShared) {
    Zoo zoo = MakeZoo();
    zoo.Motto = std::string(300, 'm');
    zoo.Animals.push_back(zoo.Animals[0]);
    const std::string bytes = WriteObjectGraph(ObjectOf(zoo), Naming);
    EXPECT_THAT(bytes, ::testing::HasSubstr("<Seed>k__BackingField"));

    const Zoo copy = Read<Zoo>(bytes);
    EXPECT_TRUE(DeepEquals(copy, zoo));
    EXPECT_EQ(copy.Animals[3], copy.Animals[0]);
}

TEST(ObjectGraph, CountsASharedRecordAtEveryReferenceAsACopyWouldCostIt) {
    const auto parrot = std::make_shared<Parrot>();
    parrot->Words.assign(100, "hello");
    Zoo zoo;
    zoo.Animals.assign(3, parrot);
    const Zoo few = Read<Zoo>(WriteObjectGraph(ObjectOf(zoo), Naming));
    EXPECT_EQ(few.Animals[2], few.Animals[0]);

    // Each reference is five bytes; a copy of the parrot takes over 3 KiB.
    zoo.Animals.resize(100, zoo.Animals[0]);
    EXPECT_ERROR(Read<Zoo>(WriteObjectGraph(ObjectOf(zoo), Naming)), DataError, "far more than its size");
}

TEST(ObjectGraph, ReadsAnotherWritersChoices) {
    // Spare room in the array as a run of nulls, and a text that is referred to a second time.
    const std::string array = "\x11" + Int(4) + Int(6) + "\x06" + Int(5) + Text("hi") + "\x09" + Int(5) + "\x0D\x04";
    EXPECT_THAT(Read<Parrot>(Stream(Owner("Parrot", "Words") + List(2) + array)).Words,
                ::testing::ElementsAre("hi", "hi"));
    EXPECT_TRUE(Read<Parrot>(Stream(Owner("Parrot", "Unknown") + List(2) + array)).Words.empty());
}

TEST(ObjectGraph, RefusesHostileStreams) {
    const std::string cubs = Owner("Wolf", "Cubs");
    const std::pair<std::string, std::string> cases[] = {
        {Owner("Launcher", "Cubs"), "expected N.Wolf"},
        {cubs, "Cubs: expected System.Collections.Generic.List`1"},
        {cubs + List(1) + "\x10" + Int(4) + Int(1) + "\x09" + Int(1), "nested more than"},
        {cubs + List(2) + "\x10" + Int(4) + Int(1) + "\x0A", "longer than its array"},
        {cubs + List(0) + "\x10" + Int(4) + Int(1'000'000'000) + "\x0E" + Int(1'000'000'000), "far more than its size"},
        {cubs + List(0) + "\x10" + Int(4) + Int(1) + "\x0D\x02", "passes the end"},
        // Nulls cost the parse nine bytes each, against four for each byte of the stream.
        {cubs + List(0) + "\x10" + Int(4) + Int(300'000) + "\x0E" + Int(300'000) + Padding(200'000),
         "far more than its size"},
        {cubs + cubs, "not unique"},
    };
    for (const auto& [records, message] : cases) EXPECT_ERROR(Read<Wolf>(Stream(records)), DataError, message);

    const std::string whole = WriteObjectGraph(ObjectOf(MakeZoo()), Naming);
    for (size_t size = 0; size < whole.size(); size += 7) EXPECT_THROW(Read<Zoo>(whole.substr(0, size)), DataError);
}

TEST(ObjectGraph, ParsesWithinItsBudget) {
    // A wolf of no members, beside objects that nothing refers to: the parse keeps them all the same.
    const std::string wolf = "\x05" + Int(1) + Text("N.Wolf") + Int(0) + Int(2);
    const auto bytes = [](uint32_t count) { return "\x0F" + Int(5) + Int(count) + "\x02" + std::string(count, 'b'); };
    const auto nulls = [](uint32_t count) { return "\x10" + Int(5) + Int(count) + "\x0E" + Int(count); };
    std::string texts;
    for (uint32_t id = 10; id < 20'010; ++id) texts += "\x06" + Int(id) + Text("");

    // What the parse holds at its peak, the graph that it gives included.
    const std::string within[] = {
        Stream(wolf + texts),
        Stream(wolf + bytes(1'000) + nulls(1'000).replace(1, 4, Int(6))),
        WriteObjectGraph(ObjectOf(MakeZoo()), Naming),
    };
    for (const std::string& stream : within) {
        graph::ParsedGraph parsed;
        EXPECT_LE(PeakBytesOf([&] { parsed = graph::ParseGraph(stream); }),
                  graph::Budget::Memory(stream.size()).Left());
    }
    // A value takes nine bytes, an object 20: a text of six bytes is within the budget, a byte or a null is not.
    for (const std::string& loose : {bytes(100'000), nulls(100'000) + Padding(200'000)}) {
        EXPECT_ERROR(Read<Wolf>(Stream(wolf + loose)), DataError, "far more than its size");
    }
}

}  // namespace
}  // namespace tavro
