#include "core/object_graph/parsed_graph.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/byte_reader.h"
#include "core/error.h"

namespace tavro::graph {
namespace {

constexpr int MaxDepth = 64;

/// How many objects a stream holds, and values in all.
struct PoolSizes {
    size_t Objects = 0;
    size_t Values = 0;
};

/// Parses a stream once to count what it holds, and again, given those counts, to keep it: pools grown as they are
/// filled would hold up to twice what they keep, and three times while they move. Both passes spend the same.
class GraphParser : private ByteReader {
public:
    GraphParser(std::string_view bytes, const PoolSizes* sizes)
        : ByteReader(bytes, "the object graph"), m_Memory(Budget::Memory(bytes.size())), m_Keeps(sizes != nullptr) {
        // Objects tell their texts and values by 32-bit offsets.
        if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw DataError("the object graph is over 4 GiB");
        m_Graph.Bytes = bytes;
        if (!m_Keeps) return;
        m_Graph.Values.reserve(sizes->Values);
        m_Graph.Objects.reserve(sizes->Objects);
    }

    PoolSizes Count() {
        Parse();
        return m_Sizes;
    }

    ParsedGraph Parse() {
        if (Take<RecordCode>() != RecordCode::Header) throw DataError("not an object graph");
        m_Graph.RootId = Take<int32_t>();
        Take<int32_t>();  // The header object's id.
        const auto major = Take<int32_t>();
        const auto minor = Take<int32_t>();
        if (major != 1 || minor != 0) throw DataError("unknown object graph version {0}.{1}", major, minor);

        for (RecordCode code = TakeCode(); code != RecordCode::MessageEnd; code = TakeCode()) TakeObject(code, 0);
        if (m_Keeps) FileObjectsById();
        return std::move(m_Graph);
    }

private:
    // Bytes.

    /// A number of things that will each be kept in memory, at `size` bytes each.
    size_t TakeCount(size_t size) {
        const auto count = Take<uint32_t>();
        m_Memory.Spend(count * size);
        return count;
    }

    ParsedValue TakePrimitive(Primitive code) {
        const PrimitiveFormat& format = FormatOf(code);
        const size_t unusedBits = format.IsSigned ? 64 - 8 * format.Size : 0;
        return {code, static_cast<int64_t>(TakeBits(format.Size) << unusedBits) >> unusedBits};
    }

    /// The next record's code, past any libraries: types are told apart by their names alone.
    RecordCode TakeCode() {
        auto code = Take<RecordCode>();
        for (; code == RecordCode::Library; code = Take<RecordCode>()) {
            Take<int32_t>();
            TakeText();
        }
        return code;
    }

    // Layouts.

    /// The primitive that the slot's values are stored as, if any.
    Primitive TakeSlotDetails(SlotCode code) {
        switch (code) {
            case SlotCode::Primitive: return FormatOf(Take<Primitive>()).Code;
            case SlotCode::PrimitiveArray: Take<Primitive>(); break;
            case SlotCode::SystemClass: TakeText(); break;
            case SlotCode::Class:
                TakeText();
                Take<int32_t>();
                break;
            case SlotCode::String:
            case SlotCode::Object:
            case SlotCode::ObjectArray:
            case SlotCode::StringArray: break;
            default: throw DataError("unknown member type {0}", code);
        }
        return Primitive::None;
    }

    /// The index of the class of the object `id`, which begins here.
    uint32_t TakeClass(RecordCode code, int32_t id) {
        if (code == RecordCode::ClassWithId) {
            // A class is named by the object whose record first laid it out.
            const auto first = m_ClassOfObject.find(Take<int32_t>());
            if (first == m_ClassOfObject.end()) throw DataError("an object has no class");
            return first->second;
        }
        m_Memory.Spend(sizeof(ParsedClass) + ClassEntryOverhead);
        ParsedClass& layout = m_Graph.Classes.emplace_back();
        layout.Name = TakeText();
        layout.Members.resize(TakeCount(sizeof(ParsedSlot)));
        for (ParsedSlot& member : layout.Members) member.Name = TakeText();

        const std::string_view slotCodes = TakeBytes(layout.Members.size());
        for (size_t i = 0; i < slotCodes.size(); ++i) {
            layout.Members[i].Primitive = TakeSlotDetails(static_cast<SlotCode>(slotCodes[i]));
        }
        if (code == RecordCode::Class) Take<int32_t>();  // Its library.

        const auto index = static_cast<uint32_t>(m_Graph.Classes.size() - 1);
        m_ClassOfObject.try_emplace(id, index);
        return index;
    }

    // Objects.

    /// Fills the values from `at` with the next value; a run of nulls fills several, at most `room`. Returns how many.
    size_t TakeValues(size_t at, Primitive primitive, size_t room, int depth) {
        if (primitive != Primitive::None) return Fill(at, TakePrimitive(primitive));

        size_t nulls = 1;
        switch (const RecordCode code = TakeCode()) {
            case RecordCode::Null: break;
            case RecordCode::FewNulls: nulls = Take<uint8_t>(); break;
            case RecordCode::ManyNulls: nulls = Take<uint32_t>(); break;
            case RecordCode::TypedPrimitive: return Fill(at, TakePrimitive(Take<Primitive>()));
            case RecordCode::Reference: return Fill(at, {.Bits = Take<int32_t>()});
            default: return Fill(at, {.Bits = TakeObject(code, depth + 1)});
        }
        if (nulls > room) throw DataError("a run of nulls passes the end of its object");
        return nulls;  // The pool's values are null until filled.
    }

    size_t Fill(size_t at, ParsedValue value) {
        if (m_Keeps) m_Graph.Values[at] = value;
        return 1;
    }

    /// Makes room for `count` values in the pool, paid for already, and returns where they begin.
    uint32_t AddValues(size_t count) {
        const size_t first = m_Sizes.Values;
        m_Sizes.Values += count;
        if (m_Keeps) m_Graph.Values.resize(m_Sizes.Values);
        return static_cast<uint32_t>(first);
    }

    /// Files an object, which may be filled in later, and returns its index.
    size_t AddObject(int32_t id) {
        ++m_Sizes.Objects;
        if (m_Keeps) m_Graph.Objects.push_back({.Id = id});
        return m_Sizes.Objects - 1;
    }

    void SetObject(size_t index, const ParsedObject& object) {
        if (m_Keeps) m_Graph.Objects[index] = object;
    }

    void TakeInstance(size_t index, int32_t id, RecordCode code, int depth) {
        const uint32_t layout = TakeClass(code, id);
        const std::vector<ParsedSlot>& members = m_Graph.Classes[layout].Members;
        m_Memory.Spend(members.size() * sizeof(ParsedValue));
        const uint32_t first = AddValues(members.size());
        SetObject(index, {.Id = id, .Class = layout, .First = first, .Count = static_cast<uint32_t>(members.size())});
        for (size_t i = 0; i < members.size();)
            i += TakeValues(first + i, members[i].Primitive, members.size() - i, depth);
    }

    void TakeArray(size_t index, int32_t id, RecordCode code, int depth) {
        if (code == RecordCode::Array) {
            constexpr uint8_t jagged = 1;
            const auto shape = Take<uint8_t>();
            const auto rank = Take<int32_t>();
            if (shape > jagged || rank != 1) throw DataError("only arrays of one dimension are supported");
        }
        const size_t length = TakeCount(sizeof(ParsedValue));
        const SlotCode slot = code == RecordCode::Array            ? Take<SlotCode>()
                              : code == RecordCode::PrimitiveArray ? SlotCode::Primitive
                                                                   : SlotCode::Object;
        const Primitive primitive = TakeSlotDetails(slot);

        const uint32_t first = AddValues(length);
        SetObject(
            index,
            {.Id = id, .Kind = ParsedObject::Kinds::Array, .First = first, .Count = static_cast<uint32_t>(length)});
        for (size_t i = 0; i < length;) i += TakeValues(first + i, primitive, length - i, depth);
    }

    /// Files the object that begins here, and returns its id.
    int32_t TakeObject(RecordCode code, int depth) {
        if (depth > MaxDepth) throw DataError("objects are nested more than {0} deep", MaxDepth);
        const auto id = Take<int32_t>();
        if (id == 0) throw DataError("the object id {0} is not unique", id);
        m_Memory.Spend(sizeof(ParsedObject));
        // Objects are told by index while they are read: what they hold may add others.
        const size_t index = AddObject(id);

        switch (code) {
            case RecordCode::ClassWithId:
            case RecordCode::SystemClass:
            case RecordCode::Class: TakeInstance(index, id, code, depth); break;
            case RecordCode::Array:
            case RecordCode::PrimitiveArray:
            case RecordCode::ObjectArray:
            case RecordCode::StringArray: TakeArray(index, id, code, depth); break;
            case RecordCode::String: {
                const std::string_view text = TakeText();
                SetObject(index, {.Id = id,
                                  .Kind = ParsedObject::Kinds::String,
                                  .First = static_cast<uint32_t>(text.data() - m_Graph.Bytes.data()),
                                  .Count = static_cast<uint32_t>(text.size())});
                break;
            }
            default: throw DataError("unexpected record type {0}", code);
        }
        return id;
    }

    void FileObjectsById() {
        std::ranges::sort(m_Graph.Objects, {}, &ParsedObject::Id);
        const auto twin = std::ranges::adjacent_find(m_Graph.Objects, {}, &ParsedObject::Id);
        if (twin != m_Graph.Objects.end()) throw DataError("the object id {0} is not unique", twin->Id);
    }

    /// What a class's entry in the map of the objects that laid one out takes beside the class, about.
    static constexpr size_t ClassEntryOverhead = 48;

    /// Of what the parse holds.
    Budget m_Memory;
    const bool m_Keeps;  ///< Else it only counts.
    PoolSizes m_Sizes;
    ParsedGraph m_Graph;
    std::map<int32_t, uint32_t> m_ClassOfObject;
};

}  // namespace

void Budget::Spend(size_t cost) {
    if (cost > m_Left) throw DataError("the object graph claims to hold far more than its size allows");
    m_Left -= cost;
}

const ParsedObject* ParsedGraph::Find(int32_t id) const {
    const auto found = std::ranges::lower_bound(Objects, id, {}, &ParsedObject::Id);
    return found != Objects.end() && found->Id == id ? &*found : nullptr;
}

ParsedGraph ParseGraph(std::string_view bytes) {
    const PoolSizes sizes = GraphParser(bytes, nullptr).Count();
    return GraphParser(bytes, &sizes).Parse();
}

}  // namespace tavro::graph
