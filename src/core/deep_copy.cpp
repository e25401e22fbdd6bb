/*
 * Copies and compares values by walking their type descriptions. DeepCopyInto and DeepEquals
 * choose a helper by the kind of type, and the helpers call back into them for the parts, down to
 * plain values or absent references. The recursion keeps no record of what it has visited, so
 * values must not contain themselves, and an object referred to twice is copied twice.
 */
#include "core/deep_copy.h"

#include <algorithm>

namespace tavro {
namespace {

void CopyRecord(const RecordType& type, void* target, const void* source) {
    for (const Field& field : type.Fields) DeepCopyInto(field.In(target), {&field.Type(), field.In(source)});
}

void CopyList(const ListType& type, void* target, const void* source) {
    // Without this the old items would stay in front of the copied ones. It also means that source
    // and target must be different lists.
    type.Clear(target);
    for (size_t i = 0; i < type.Size(source); ++i) {
        DeepCopyInto(type.Append(target), {&type.Element(), type.At(source, i)});
    }
}

void CopyMap(const MapType& type, void* target, const void* source) {
    type.Clear(target);
    for (size_t i = 0; i < type.Size(source); ++i) {
        const MapType::Entry entry = type.At(source, i);
        // The slot for the key is made first and its value is then filled in place.
        DeepCopyInto(type.FindOrAdd(target, entry.Key), {&type.Value(), entry.Value});
    }
}

void CopyReference(const ReferenceType& type, void* target, const void* source) {
    const ConstObject held = type.Held(source);
    // An absent source must empty the target, or the target would keep what it held before.
    if (!held.Address) return type.Reset(target);

    const bool isOfFamily = held.Type != &type.Target();
    // A reference may hold a record of another type than the one it declares. That type is looked
    // up by name in the declared type's family, so that the copy gets the same type as the
    // original; a null kind goes with the declared type itself.
    const RecordKind* kind = isOfFamily ? type.Target().As<RecordType>().FindKind(held.Type->Name) : nullptr;
    DeepCopyInto(type.Emplace(target, kind), held);
}

bool ValuesEqual(const Type& type, const void* a, const void* b) {
    return DeepEquals(ConstObject{&type, a}, {&type, b});
}

bool RecordsEqual(const RecordType& type, const void* a, const void* b) {
    // Stops at the first field that differs; records without fields are equal.
    return std::ranges::all_of(type.Fields,
                               [&](const Field& field) { return ValuesEqual(field.Type(), field.In(a), field.In(b)); });
}

bool ListsEqual(const ListType& type, const void* a, const void* b) {
    // Equal sizes must be settled first, since the loop uses one index for both lists.
    if (type.Size(a) != type.Size(b)) return false;
    for (size_t i = 0; i < type.Size(a); ++i) {
        if (!ValuesEqual(type.Element(), type.At(a, i), type.At(b, i))) return false;
    }
    return true;
}

bool MapsEqual(const MapType& type, const void* a, const void* b) {
    if (type.Size(a) != type.Size(b)) return false;
    for (size_t i = 0; i < type.Size(a); ++i) {
        const MapType::Entry left = type.At(a, i);
        // Entries are paired by position, not looked up by key: a map running 1, 2 differs from
        // one running 2, 1 at the first key.
        const MapType::Entry right = type.At(b, i);
        if (!ValuesEqual(type.Key(), left.Key, right.Key)) return false;
        if (!ValuesEqual(type.Value(), left.Value, right.Value)) return false;
    }
    return true;
}

}  // namespace

void DeepCopyInto(void* target, ConstObject source) {
    const Type& type = *source.Type;
    switch (type.Kind) {
        case TypeKind::Record: return CopyRecord(type.As<RecordType>(), target, source.Address);
        case TypeKind::List: return CopyList(type.As<ListType>(), target, source.Address);
        case TypeKind::Map: return CopyMap(type.As<MapType>(), target, source.Address);
        case TypeKind::Optional:
        case TypeKind::Shared: return CopyReference(type.As<ReferenceType>(), target, source.Address);
        // The remaining kinds hold no parts to walk, so the type's own assignment is enough.
        default: return type.Assign(target, source.Address);
    }
}

bool DeepEquals(ConstObject a, ConstObject b) {
    // Types are compared by the address of their description. References holding records of
    // different types therefore differ, even when their fields agree.
    if (a.Type != b.Type) return false;
    // With an address missing, the two are equal only when both are missing.
    if (!a.Address || !b.Address) return a.Address == b.Address;

    const Type& type = *a.Type;
    switch (type.Kind) {
        case TypeKind::Bool: return a.As<bool>() == b.As<bool>();
        // Ordinary floating-point equality: NaN differs from itself, so a value holding one is
        // unequal to its own copy, while 0 and -0 are equal.
        case TypeKind::Float: return a.As<float>() == b.As<float>();
        case TypeKind::Double: return a.As<double>() == b.As<double>();
        case TypeKind::String: return a.As<std::string>() == b.As<std::string>();
        case TypeKind::Integer:
        case TypeKind::Enum: return type.As<IntegerType>().Get(a.Address) == type.As<IntegerType>().Get(b.Address);
        case TypeKind::Record: return RecordsEqual(type.As<RecordType>(), a.Address, b.Address);
        case TypeKind::List: return ListsEqual(type.As<ListType>(), a.Address, b.Address);
        case TypeKind::Map: return MapsEqual(type.As<MapType>(), a.Address, b.Address);
        case TypeKind::Optional:
        case TypeKind::Shared: {
            const auto& reference = type.As<ReferenceType>();
            return DeepEquals(reference.Held(a.Address), reference.Held(b.Address));
        }
    }
    return false;
}

}  // namespace tavro
