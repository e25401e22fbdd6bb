#include "core/object_graph/parsed_graph.h"

#include "core/byte_reader.h"
#include "core/error.h"

namespace tavro::graph {
namespace {

constexpr int MaxDepth = 64;

class GraphParser : private ByteReader {
public:
    // Every value that is kept takes a byte of the stream at least, but for the nulls in the spare room of an array.
    explicit GraphParser(std::string_view bytes) : ByteReader(bytes, "the object graph"), m_Budget(bytes.size(), 1) {}

    ParsedGraph Parse() {
        if (Take<RecordCode>() != RecordCode::Header) throw DataError("not an object graph");
        m_Graph.RootId = Take<int32_t>();
        Take<int32_t>();  // The header object's id.
        const auto major = Take<int32_t>();
        const auto minor = Take<int32_t>();
        if (major != 1 || minor != 0) throw DataError("unknown object graph version {0}.{1}", major, minor);

        for (RecordCode code = TakeCode(); code != RecordCode::MessageEnd; code = TakeCode()) TakeObject(code, 0);
        return std::move(m_Graph);
    }

private:
    // Bytes.

    /// A number of things that will each be kept in memory.
    size_t TakeCount() {
        const auto count = Take<uint32_t>();
        m_Budget.Spend(count);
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

    const ParsedClass& TakeClass(RecordCode code) {
        if (code == RecordCode::ClassWithId) {
            const auto first = m_Graph.Objects.find(Take<int32_t>());
            if (first == m_Graph.Objects.end() || !first->second.Class) throw DataError("an object has no class");
            m_Budget.Spend(first->second.Class->Members.size());
            return *first->second.Class;
        }
        ParsedClass& layout = m_Graph.Classes.emplace_back();
        layout.Name = TakeText();
        for (size_t left = TakeCount(); left > 0; --left) layout.Members.push_back({TakeText()});

        const std::string_view slotCodes = TakeBytes(layout.Members.size());
        for (size_t i = 0; i < slotCodes.size(); ++i) {
            layout.Members[i].Primitive = TakeSlotDetails(static_cast<SlotCode>(slotCodes[i]));
        }
        if (code == RecordCode::Class) Take<int32_t>();  // Its library.
        return layout;
    }

    // Objects.

    /// Adds the next value to `values`; a run of nulls adds several, at most `room`.
    void TakeValues(std::vector<ParsedValue>& values, Primitive primitive, size_t room, int depth) {
        if (primitive != Primitive::None) return values.push_back(TakePrimitive(primitive));

        size_t nulls = 1;
        switch (const RecordCode code = TakeCode()) {
            case RecordCode::Null: break;
            case RecordCode::FewNulls: nulls = Take<uint8_t>(); break;
            case RecordCode::ManyNulls: nulls = Take<uint32_t>(); break;
            case RecordCode::TypedPrimitive: return values.push_back(TakePrimitive(Take<Primitive>()));
            case RecordCode::Reference: return values.push_back({.Bits = Take<int32_t>()});
            default: return values.push_back({.Bits = TakeObject(code, depth + 1)});
        }
        if (nulls > room) throw DataError("a run of nulls passes the end of its object");
        values.resize(values.size() + nulls);
    }

    void TakeInstance(ParsedObject& object, RecordCode code, int depth) {
        object.Class = &TakeClass(code);
        const std::vector<ParsedSlot>& members = object.Class->Members;
        while (object.Values.size() < members.size()) {
            const size_t next = object.Values.size();
            TakeValues(object.Values, members[next].Primitive, members.size() - next, depth);
        }
    }

    void TakeArray(ParsedObject& object, RecordCode code, int depth) {
        if (code == RecordCode::Array) {
            constexpr uint8_t jagged = 1;
            const auto shape = Take<uint8_t>();
            const auto rank = Take<int32_t>();
            if (shape > jagged || rank != 1) throw DataError("only arrays of one dimension are supported");
        }
        const size_t length = TakeCount();
        const SlotCode slot = code == RecordCode::Array            ? Take<SlotCode>()
                              : code == RecordCode::PrimitiveArray ? SlotCode::Primitive
                                                                   : SlotCode::Object;
        const Primitive primitive = TakeSlotDetails(slot);

        object.Kind = ParsedObject::Kinds::Array;
        while (object.Values.size() < length)
            TakeValues(object.Values, primitive, length - object.Values.size(), depth);
    }

    /// Files the object that begins here, and returns its id.
    int32_t TakeObject(RecordCode code, int depth) {
        if (depth > MaxDepth) throw DataError("objects are nested more than {0} deep", MaxDepth);
        const auto id = Take<int32_t>();
        const auto [entry, isNew] = m_Graph.Objects.try_emplace(id);
        if (id == 0 || !isNew) throw DataError("the object id {0} is not unique", id);

        ParsedObject& object = entry->second;
        switch (code) {
            case RecordCode::ClassWithId:
            case RecordCode::SystemClass:
            case RecordCode::Class: TakeInstance(object, code, depth); break;
            case RecordCode::Array:
            case RecordCode::PrimitiveArray:
            case RecordCode::ObjectArray:
            case RecordCode::StringArray: TakeArray(object, code, depth); break;
            case RecordCode::String: object = {.Kind = ParsedObject::Kinds::String, .Text = TakeText()}; break;
            default: throw DataError("unexpected record type {0}", code);
        }
        return id;
    }

    Budget m_Budget;
    ParsedGraph m_Graph;
};

}  // namespace

void Budget::Spend(size_t cost) {
    if (cost > m_Left) throw DataError("the object graph claims to hold far more than its size allows");
    m_Left -= cost;
}

ParsedGraph ParseGraph(std::string_view bytes) { return GraphParser(bytes).Parse(); }

}  // namespace tavro::graph
