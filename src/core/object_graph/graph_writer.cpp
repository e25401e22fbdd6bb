#include <bit>
#include <deque>
#include <functional>
#include <map>

#include "core/checked.h"
#include "core/object_graph/graph_format.h"

namespace tavro {
namespace {

using namespace graph;

constexpr int32_t RootId = 1;
constexpr int32_t LibraryId = 2;

/// How a member or an array's element is declared.
struct Slot {
    SlotCode Code = SlotCode::Primitive;
    graph::Primitive Primitive = Primitive::None;
    std::string ClassName;
};

struct ClassLayout {
    std::string Name;
    bool IsOwn = false;
    std::vector<std::pair<std::string, Slot>> Members;
};

/// The classes that one type is stored as. Only a map needs more than the first.
enum class ClassRole { Itself, Comparer, Entry };

const Slot Int32Slot{SlotCode::Primitive, Primitive::Int32};

/// Writes the root, then every object that it refers to, in the order they were first referred to.
class GraphWriter {
public:
    explicit GraphWriter(const GraphNaming& naming) : m_Naming(naming) {}

    std::string Write(ConstObject root) {
        Put(RecordCode::Header);
        for (const int32_t value : {RootId, -1, 1, 0}) Put(value);  // Root, no header object, version 1.0.
        Put(RecordCode::Library);
        Put(LibraryId);
        PutText(m_Naming.Library);

        for (WriteObject(root, RootId); !m_Pending.empty(); m_Pending.pop_front()) m_Pending.front()();
        Put(RecordCode::MessageEnd);
        return std::move(m_Bytes);
    }

private:
    // Bytes.

    void PutBits(uint64_t bits, size_t size) {
        for (size_t i = 0; i < size; ++i) m_Bytes += static_cast<char>(bits >> 8 * i);
    }

    void Put(auto value) { PutBits(static_cast<uint64_t>(value), sizeof value); }

    void PutText(std::string_view text) {
        size_t length = text.size();
        for (; length >= 0x80; length >>= 7) PutBits(length | 0x80, 1);
        PutBits(length, 1);
        m_Bytes += text;
    }

    void PutSlotDetails(const Slot& slot) {
        if (slot.Primitive != Primitive::None) Put(slot.Primitive);
        if (!slot.ClassName.empty()) PutText(slot.ClassName);
        if (slot.Code == SlotCode::Class) Put(LibraryId);
    }

    // Layouts.

    Slot SlotOf(const Type& type) const {
        if (PrimitiveOf(type) != Primitive::None) return {SlotCode::Primitive, PrimitiveOf(type)};
        if (type.Dereferenced().Kind == TypeKind::String) return {SlotCode::String};
        return {IsOwnType(type) ? SlotCode::Class : SlotCode::SystemClass, Primitive::None, FullName(type, m_Naming)};
    }

    static Slot ArrayOf(Slot element) {
        if (element.Code == SlotCode::Primitive) return {SlotCode::PrimitiveArray, element.Primitive};
        if (element.Code == SlotCode::String) return {SlotCode::StringArray};
        element.ClassName += "[]";
        return element;
    }

    Slot SystemSlot(const Type& type, ClassRole role) const {
        return {SlotCode::SystemClass, Primitive::None, LayoutOf(type, role).Name};
    }

    ClassLayout MapLayout(const MapType& map, ClassRole role) const {
        if (role == ClassRole::Comparer) {
            return {GenericName("System.Collections.Generic.GenericEqualityComparer`1", {map.Key}, m_Naming)};
        }
        if (role == ClassRole::Entry) {
            return {.Name = GenericName("System.Collections.Generic.KeyValuePair`2", {map.Key, map.Value}, m_Naming),
                    .Members = {{"key", SlotOf(map.Key())}, {"value", SlotOf(map.Value())}}};
        }
        return {.Name = FullName(map, m_Naming),
                .Members = {{"Version", Int32Slot},
                            {"Comparer", SystemSlot(map, ClassRole::Comparer)},
                            {"HashSize", Int32Slot},
                            {"KeyValuePairs", ArrayOf(SystemSlot(map, ClassRole::Entry))}}};
    }

    ClassLayout LayoutOf(const Type& type, ClassRole role) const {
        if (type.Kind == TypeKind::Map) return MapLayout(type.As<MapType>(), role);

        ClassLayout layout{FullName(type, m_Naming), IsOwnType(type)};
        if (type.Kind == TypeKind::Enum) {
            layout.Members = {{"value__", Int32Slot}};
        } else if (type.Kind == TypeKind::List) {
            const Slot items = ArrayOf(SlotOf(type.As<ListType>().Element()));
            layout.Members = {{"_items", items}, {"_size", Int32Slot}, {"_version", Int32Slot}};
        } else {
            for (const Field& field : type.As<RecordType>().Fields) {
                layout.Members.emplace_back(field.StoredName, SlotOf(field.Type()));
            }
        }
        return layout;
    }

    /// The first object of a class spells out its layout; later ones point at the first.
    void BeginClass(int32_t id, const Type& type, ClassRole role = ClassRole::Itself) {
        const auto [first, isFirst] = m_FirstOfClass.try_emplace({&type, role}, id);
        if (!isFirst) {
            Put(RecordCode::ClassWithId);
            Put(id);
            Put(first->second);
            return;
        }
        const ClassLayout layout = LayoutOf(type, role);
        Put(layout.IsOwn ? RecordCode::Class : RecordCode::SystemClass);
        Put(id);
        PutText(layout.Name);
        Put(Count(layout.Members));
        for (const auto& [name, slot] : layout.Members) PutText(name);
        for (const auto& [name, slot] : layout.Members) Put(slot.Code);
        for (const auto& [name, slot] : layout.Members) PutSlotDetails(slot);
        if (layout.IsOwn) Put(LibraryId);
    }

    void BeginArray(int32_t id, size_t length, const Slot& element) {
        const RecordCode code = element.Code == SlotCode::Primitive ? RecordCode::PrimitiveArray
                                : element.Code == SlotCode::String  ? RecordCode::StringArray
                                                                    : RecordCode::Array;
        Put(code);
        Put(id);
        if (code == RecordCode::Array) {
            Put(uint8_t{0});  // One plain dimension.
            Put(int32_t{1});
        }
        Put(static_cast<int32_t>(length));
        if (code == RecordCode::Array) Put(element.Code);
        PutSlotDetails(element);
    }

    // Objects.

    int32_t NewId() { return ++m_LastId; }
    /// Nothing refers to a value, and the format's habit is to number those negatively.
    int32_t NewValueId() { return -NewId(); }

    void PutReference(int32_t id) {
        Put(RecordCode::Reference);
        Put(id);
    }

    /// Refers to an object that `write` writes later.
    int32_t Defer(std::function<void(int32_t id)> write) {
        const int32_t id = NewId();
        m_Pending.emplace_back([write = std::move(write), id] { write(id); });
        PutReference(id);
        return id;
    }

    int32_t DeferObject(ConstObject object) {
        return Defer([this, object](int32_t id) { WriteObject(object, id); });
    }

    void WriteList(const ListType& type, const void* list) {
        const size_t size = type.Size(list);
        Defer([=, this, &type](int32_t id) {
            BeginArray(id, size, SlotOf(type.Element()));
            for (size_t i = 0; i < size; ++i) WriteValue({&type.Element(), type.At(list, i)});
        });
        Put(static_cast<int32_t>(size));
        Put(int32_t{0});
    }

    void WriteMap(const MapType& type, const void* map) {
        const size_t size = type.Size(map);
        Put(int32_t{0});
        Defer([this, &type](int32_t id) { BeginClass(id, type, ClassRole::Comparer); });
        Put(static_cast<int32_t>(2 * size + 3));  // Any number of buckets will do.
        Defer([=, this, &type](int32_t id) {
            BeginArray(id, size, SystemSlot(type, ClassRole::Entry));
            for (size_t i = 0; i < size; ++i) {
                BeginClass(NewValueId(), type, ClassRole::Entry);
                WriteValue({&type.Key(), type.At(map, i).Key});
                WriteValue({&type.Value(), type.At(map, i).Value});
            }
        });
    }

    void WriteObject(ConstObject object, int32_t id) {
        const Type& type = *object.Type;
        BeginClass(id, type);
        if (type.Kind == TypeKind::Enum) return Put(static_cast<int32_t>(type.As<IntegerType>().Get(object.Address)));
        if (type.Kind == TypeKind::List) return WriteList(type.As<ListType>(), object.Address);
        if (type.Kind == TypeKind::Map) return WriteMap(type.As<MapType>(), object.Address);
        for (const Field& field : type.As<RecordType>().Fields) WriteValue({&field.Type(), field.In(object.Address)});
    }

    void WriteReference(const ReferenceType& type, const void* reference) {
        const ConstObject held = type.Held(reference);
        if (!held.Address) return Put(RecordCode::Null);
        if (type.Kind == TypeKind::Optional) return WriteValue(held);

        int32_t& id = m_SharedIds[{held.Type, held.Address}];
        if (id != 0) return PutReference(id);
        id = DeferObject(held);
    }

    void WriteValue(ConstObject value) {
        const Type& type = *value.Type;
        switch (type.Kind) {
            case TypeKind::Bool: return Put(value.As<bool>());
            case TypeKind::Float: return Put(std::bit_cast<uint32_t>(value.As<float>()));
            case TypeKind::Double: return Put(std::bit_cast<uint64_t>(value.As<double>()));
            case TypeKind::Integer:
                return PutBits(type.As<IntegerType>().Get(value.Address), type.As<IntegerType>().Bits / 8);
            case TypeKind::String:
                Put(RecordCode::String);
                Put(NewId());
                return PutText(value.As<std::string>());
            case TypeKind::Optional:
            case TypeKind::Shared: return WriteReference(type.As<ReferenceType>(), value.Address);
            case TypeKind::Enum:
            case TypeKind::Record:
            case TypeKind::List:
            case TypeKind::Map:
                if (type.Kind == TypeKind::Enum || IsValueType(type, m_Naming)) return WriteObject(value, NewValueId());
                DeferObject(value);
        }
    }

    const GraphNaming& m_Naming;
    std::string m_Bytes;
    int32_t m_LastId = LibraryId;
    std::deque<std::function<void()>> m_Pending;
    std::map<std::pair<const Type*, ClassRole>, int32_t> m_FirstOfClass;
    std::map<std::pair<const Type*, const void*>, int32_t> m_SharedIds;
};

}  // namespace

std::string WriteObjectGraph(ConstObject root, const GraphNaming& naming) { return GraphWriter(naming).Write(root); }

}  // namespace tavro
