#include <algorithm>
#include <bit>
#include <span>

#include "core/checked.h"
#include "core/error.h"
#include "core/object_graph/parsed_graph.h"

namespace tavro {
namespace {

using namespace graph;
using ObjectKind = ParsedObject::Kinds;

/// Also what ends a cycle of references.
constexpr int MaxDepth = 64;

/// What a record made for a shared_ptr and a map's entry take beside their values, about.
constexpr size_t SharedOverhead = 16;
constexpr size_t MapEntryOverhead = 48;

/// A shared record once it is whole, and what it took to make: as much again for every copy of a reference to it.
struct SharedRecord {
    std::shared_ptr<void> Record;
    size_t Memory = 0;
};

/// Fills described values from the objects of a parsed stream.
class GraphReader {
public:
    GraphReader(std::string_view bytes, const GraphNaming& naming, const GraphLimits& limits)
        : m_Graph(ParseGraph(bytes)),
          m_Naming(naming),
          m_Limits(limits),
          m_Work(Budget::Work(bytes.size())),
          m_RecordMemory(Budget::Memory(bytes.size())) {}

    void ReadRoot(const Type& type, void* target) { Read({.Bits = m_Graph.RootId}, type, target, 0); }

private:
    // Finding objects.

    const ParsedObject& ObjectOf(ParsedValue value, ObjectKind kind, std::string_view expected) const {
        const bool isObject = value.Primitive == Primitive::None;
        const ParsedObject* found = isObject ? m_Graph.Find(static_cast<int32_t>(value.Bits)) : nullptr;
        if (!found || found->Kind != kind) throw DataError("expected {0}", expected);
        return *found;
    }

    const std::string& NameOf(const Type& type) {
        std::string& name = m_FullNames[&type];
        if (name.empty()) name = FullName(type, m_Naming);
        return name;
    }

    /// A generic class is known by its name alone: its elements are checked one by one.
    const ParsedObject& InstanceOf(ParsedValue value, std::string_view className) {
        const ParsedObject& object = ObjectOf(value, ObjectKind::Instance, className);
        const std::string_view name = m_Graph.ClassOf(object).Name.substr(0, className.size() + 1);
        if (name.substr(0, name.find('[')) != className) throw DataError("expected {0}", className);
        return object;
    }

    /// Null when the object has no such member.
    ParsedValue MemberOf(const ParsedObject& object, std::string_view name) {
        const std::vector<ParsedSlot>& members = m_Graph.ClassOf(object).Members;
        m_Work.Spend(members.size());
        const auto found = std::ranges::find(members, name, &ParsedSlot::Name);
        return found != members.end() ? m_Graph.ValuesOf(object)[found - members.begin()] : ParsedValue();
    }

    std::span<const ParsedValue> ElementsOf(ParsedValue array) const {
        if (array.IsNull()) return {};
        return m_Graph.ValuesOf(ObjectOf(array, ObjectKind::Array, "an array"));
    }

    // Reading values.

    static int64_t BitsOf(ParsedValue value, Primitive expected) {
        if (value.Primitive != expected) throw DataError("expected a value of type {0}", FormatOf(expected).Name);
        return value.Bits;
    }

    void ReadString(ParsedValue value, std::string& target) {
        const std::string_view text =
            value.IsNull() ? "" : m_Graph.TextOf(ObjectOf(value, ObjectKind::String, "a text"));
        m_Work.Spend(text.size() / 8);
        m_RecordMemory.Spend(text.size());
        target = text;
    }

    void ReadEnum(ParsedValue value, const IntegerType& type, void* target) {
        if (value.Primitive == Primitive::None) value = MemberOf(InstanceOf(value, NameOf(type)), "value__");
        type.Set(target, BitsOf(value, Primitive::Int32));
    }

    void ReadRecord(ParsedValue value, const RecordType& type, void* record, int depth) {
        const ParsedObject& object = InstanceOf(value, NameOf(type));
        const std::span<const ParsedValue> values = m_Graph.ValuesOf(object);
        const std::vector<ParsedSlot>& members = m_Graph.ClassOf(object).Members;
        m_Work.Spend(std::max(type.Fields.size(), values.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            const auto field = std::ranges::find(type.Fields, members[i].Name, &Field::StoredName);
            if (field == type.Fields.end()) continue;
            try {
                Read(values[i], field->Type(), field->In(record), depth);
            } catch (const DataError& error) {
                RaiseWithin(field->Name, error);
            }
        }
    }

    void ReadList(ParsedValue value, const ListType& type, void* list, int depth) {
        type.Clear(list);
        if (value.IsNull()) return;

        const ParsedObject& object = InstanceOf(value, ListName);
        const std::span<const ParsedValue> items = ElementsOf(MemberOf(object, "_items"));
        const auto size = static_cast<size_t>(BitsOf(MemberOf(object, "_size"), Primitive::Int32));
        if (size > items.size()) throw DataError("a list is longer than its array");
        RequireAllowed(type, items.first(size));
        m_RecordMemory.Spend(size * type.Element().ByteSize);
        for (const ParsedValue item : items.first(size)) Read(item, type.Element(), type.Append(list), depth);
    }

    /// Refuses a list or a map above its limit, or a list of references that has no use for a null and holds one.
    void RequireAllowed(const Type& type, std::span<const ParsedValue> items) const {
        const auto limit = std::ranges::find(m_Limits.Lengths, &type, &GraphLengthLimit::Container);
        if (limit != m_Limits.Lengths.end()) {
            RequireAtMost(limit->Counted, static_cast<int64_t>(items.size()), static_cast<int64_t>(limit->Most));
        }
        if (std::ranges::find(m_Limits.WithoutNulls, &type) == m_Limits.WithoutNulls.end()) return;
        const auto null = std::ranges::find_if(items, &ParsedValue::IsNull);
        if (null != items.end()) throw DataError("item {0} of the list is missing", null - items.begin());
    }

    void ReadMap(ParsedValue value, const MapType& type, void* map, int depth) {
        type.Clear(map);
        if (value.IsNull()) return;

        const std::shared_ptr<void> key = type.Key().Create();
        const std::span<const ParsedValue> pairs =
            ElementsOf(MemberOf(InstanceOf(value, DictionaryName), "KeyValuePairs"));
        RequireAllowed(type, pairs);
        m_RecordMemory.Spend(pairs.size() * (type.Key().ByteSize + type.Value().ByteSize + MapEntryOverhead));
        for (const ParsedValue pair : pairs) {
            const ParsedObject& entry = ObjectOf(pair, ObjectKind::Instance, "a key and a value");
            Read(MemberOf(entry, "key"), type.Key(), key.get(), depth);
            Read(MemberOf(entry, "value"), type.Value(), type.FindOrAdd(map, key.get()), depth);
        }
    }

    /// Null unless `type` is the base of a family.
    const RecordKind* KindOf(ParsedValue value, const Type& type) {
        if (type.Kind != TypeKind::Record || !type.As<RecordType>().IsAbstract()) return nullptr;

        const std::string_view name = m_Graph.ClassOf(ObjectOf(value, ObjectKind::Instance, NameOf(type))).Name;
        for (const RecordKind& kind : type.As<RecordType>().Kinds) {
            if (NameOf(*kind.Type) == name) return &kind;
        }
        throw DataError("expected a kind of {0}", NameOf(type));
    }

    void ReadReference(ParsedValue value, const ReferenceType& type, void* reference, int depth) {
        if (value.IsNull()) return type.Reset(reference);
        if (type.Kind == TypeKind::Optional) return Read(value, type.Target(), type.Emplace(reference), depth);

        // Filed only once it is whole, so that no cycle of owners can form.
        SharedRecord& shared = m_Shared[{int64_t{value.Bits}, &type.Target()}];
        if (shared.Record && value.Primitive == Primitive::None) {
            m_RecordMemory.Spend(shared.Memory);
            return type.SetShared(reference, shared.Record);
        }

        const RecordKind* kind = KindOf(value, type.Target());
        const Type& made = kind ? *kind->Type : type.Target();
        const size_t memoryBefore = m_RecordMemory.Left();
        m_RecordMemory.Spend(made.ByteSize + SharedOverhead);
        Read(value, made, type.Emplace(reference, kind), depth);
        shared = {type.GetShared(reference), memoryBefore - m_RecordMemory.Left()};
    }

    void Read(ParsedValue value, const Type& type, void* target, int depth) {
        if (++depth > MaxDepth) throw DataError("records are nested more than {0} deep", MaxDepth);
        m_Work.Spend(1);

        switch (type.Kind) {
            case TypeKind::Bool: *static_cast<bool*>(target) = BitsOf(value, Primitive::Boolean) != 0; return;
            case TypeKind::Float:
                *static_cast<float*>(target) =
                    std::bit_cast<float>(static_cast<uint32_t>(BitsOf(value, Primitive::Single)));
                return;
            case TypeKind::Double:
                *static_cast<double*>(target) = std::bit_cast<double>(BitsOf(value, Primitive::Double));
                return;
            case TypeKind::Integer: return type.As<IntegerType>().Set(target, BitsOf(value, PrimitiveOf(type)));
            case TypeKind::Enum: return ReadEnum(value, type.As<IntegerType>(), target);
            case TypeKind::String: return ReadString(value, *static_cast<std::string*>(target));
            case TypeKind::Record: return ReadRecord(value, type.As<RecordType>(), target, depth);
            case TypeKind::List: return ReadList(value, type.As<ListType>(), target, depth);
            case TypeKind::Map: return ReadMap(value, type.As<MapType>(), target, depth);
            case TypeKind::Optional:
            case TypeKind::Shared: return ReadReference(value, type.As<ReferenceType>(), target, depth);
        }
    }

    const ParsedGraph m_Graph;
    const GraphNaming& m_Naming;
    const GraphLimits& m_Limits;
    /// Of the values and fields visited.
    Budget m_Work;
    /// Of what the records read take, every shared one counted once for each reference to it. The parse has a budget
    /// of its own.
    Budget m_RecordMemory;
    std::map<const Type*, std::string> m_FullNames;
    std::map<std::pair<int64_t, const Type*>, SharedRecord> m_Shared;
};

}  // namespace

void ReadObjectGraph(std::string_view bytes, const GraphNaming& naming, const Type& type, void* target,
                     const GraphLimits& limits) {
    GraphReader(bytes, naming, limits).ReadRoot(type, target);
}

}  // namespace tavro
