#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "core/ordered_map.h"
#include "core/type.h"

namespace tavro {

/// The description of T. It is built on first use and lives as long as the process.
template <class T>
const Type& TypeOf();

template <class T>
const RecordType& RecordTypeOf() {
    return TypeOf<T>().template As<RecordType>();
}

/// See TAVRO_RECORD_FAMILY.
template <class Base, class... Kinds>
RecordFamily MakeFamily(std::string_view baseName) {
    return {baseName,
            {RecordKind{
                .Type = &RecordTypeOf<Kinds>(),
                .ToBase = [](void* record) -> void* { return static_cast<Base*>(static_cast<Kinds*>(record)); },
                .FromBase = [](const void* base) -> const void* {
                    return dynamic_cast<const Kinds*>(static_cast<const Base*>(base));
                },
            }...}};
}

namespace detail {

template <class T>
T& Cast(void* address) {
    return *static_cast<T*>(address);
}

template <class T>
const T& Cast(const void* address) {
    return *static_cast<const T*>(address);
}

template <class Description, class T>
Description Begin(TypeKind kind, std::string_view name) {
    Description type;
    type.Kind = kind;
    type.Name = name;
    type.Id = typeid(T);
    type.ByteSize = sizeof(T);
    if constexpr (!std::is_abstract_v<T>) {
        type.Create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        type.Assign = [](void* target, const void* source) { Cast<T>(target) = Cast<T>(source); };
    }
    return type;
}

inline Type Describe(Tag<bool>) { return Begin<Type, bool>(TypeKind::Bool, "flag"); }
inline Type Describe(Tag<float>) { return Begin<Type, float>(TypeKind::Float, "number"); }
inline Type Describe(Tag<double>) { return Begin<Type, double>(TypeKind::Double, "number"); }
inline Type Describe(Tag<std::string>) { return Begin<Type, std::string>(TypeKind::String, "text"); }

template <class T>
    requires std::is_integral_v<T> || DescribedEnum<T>
IntegerType Describe(Tag<T>) {
    auto type = Begin<IntegerType, T>(TypeKind::Integer, "integer");
    type.Bits = sizeof(T) * 8;
    type.IsSigned = !std::is_unsigned_v<T>;
    type.Get = [](const void* integer) { return static_cast<int64_t>(Cast<T>(integer)); };
    type.Set = [](void* integer, int64_t value) { Cast<T>(integer) = static_cast<T>(value); };
    if constexpr (DescribedEnum<T>) {
        type.Kind = TypeKind::Enum;
        type.Enum = &DescribeEnum<T>();
        type.Name = type.Enum->Name;
    }
    return type;
}

/// One argument of TAVRO_RECORD, as found in a sample of the record.
struct ListedField {
    template <class T>
    ListedField(const T& field) : Type(&TypeOf<T>), Address(&field) {}
    template <class T>
    ListedField(const Property<T>& property) : Type(&TypeOf<T>), Address(&property.Field), IsProperty(true) {}
    template <class T>
    ListedField(const Named<T>& named) : Type(&TypeOf<T>), Address(&named.Field), Name(named.Name) {}

    TypeGetter Type;
    const void* Address;
    std::string_view Name;
    bool IsProperty = false;
};

/// Pairs the fields of the sample `record` with their names in the list as it was `written`.
std::vector<Field> MakeFields(const void* record, std::string_view written, std::span<const ListedField> listed);

template <DescribedRecord T>
RecordType Describe(Tag<T> tag) {
    RecordType type;
    std::remove_pointer_t<decltype(DescriptionOf(tag))> sample{};
    sample.TavroListFields([&](std::string_view name, std::string_view written, const auto&... fields) {
        const ListedField listed[] = {ListedField(fields)...};
        type = Begin<RecordType, T>(TypeKind::Record, name);
        type.Fields = MakeFields(static_cast<const T*>(&sample), written, listed);
    });
    type.IndexFields();
    type.IsWrapper = requires { requires T::IsWrapper; };
    return type;
}

template <class Base>
    requires requires { FamilyOf(Tag<Base>{}); }
RecordType Describe(Tag<Base> tag) {
    RecordFamily family = FamilyOf(tag);
    auto type = Begin<RecordType, Base>(TypeKind::Record, family.BaseName);
    type.Kinds = std::move(family.Kinds);
    return type;
}

/// The elements of a block that ListType::AppendInBlocks sets aside: small beside a long list, and large enough that
/// setting one aside costs little beside filling it.
template <class T>
constexpr size_t BlockLength = std::max<size_t>(1, (64 << 10) / sizeof(T));

template <class T>
ListType Describe(Tag<std::vector<T>>) {
    using List = std::vector<T>;
    using Blocks = std::vector<List>;
    auto type = Begin<ListType, List>(TypeKind::List, "list");
    type.Element = &TypeOf<T>;
    type.Size = [](const void* list) { return Cast<List>(list).size(); };
    type.At = [](const void* list, size_t index) -> const void* { return &Cast<List>(list)[index]; };
    type.Append = [](void* list) -> void* { return &Cast<List>(list).emplace_back(); };
    type.Erase = [](void* list, size_t index) { Cast<List>(list).erase(Cast<List>(list).begin() + index); };
    type.Clear = [](void* list) { Cast<List>(list).clear(); };
    type.AppendInBlocks = [](void* list, std::shared_ptr<void>& blocks) -> void* {
        List& elements = Cast<List>(list);
        if (elements.size() >= BlockLength<T>) {
            if (!blocks) blocks = std::make_shared<Blocks>();
            Cast<Blocks>(blocks.get()).push_back(std::exchange(elements, {}));
            elements.reserve(BlockLength<T>);
        }
        return &elements.emplace_back();
    };
    type.TakeBack = [](void* list, std::shared_ptr<void>& blocks) {
        List& elements = Cast<List>(list);
        Blocks& aside = Cast<Blocks>(blocks.get());
        size_t length = elements.size();
        for (const List& block : aside) length += block.size();
        List whole;
        whole.reserve(length);
        for (List& block : aside) {
            std::ranges::move(block, std::back_inserter(whole));
            block = {};
        }
        std::ranges::move(elements, std::back_inserter(whole));
        elements = std::move(whole);
        blocks.reset();
    };
    return type;
}

template <class Key, class Value>
MapType Describe(Tag<OrderedMap<Key, Value>>) {
    using Map = OrderedMap<Key, Value>;
    auto type = Begin<MapType, Map>(TypeKind::Map, "map");
    type.Key = &TypeOf<Key>;
    type.Value = &TypeOf<Value>;
    type.Size = [](const void* map) { return Cast<Map>(map).size(); };
    type.At = [](const void* map, size_t index) {
        const auto& [key, value] = Cast<Map>(map).begin()[index];
        return MapType::Entry{&key, &value};
    };
    type.Find = [](const void* map, const void* key) -> const void* { return Cast<Map>(map).Find(Cast<Key>(key)); };
    type.FindOrAdd = [](void* map, const void* key) -> void* { return &Cast<Map>(map).FindOrAdd(Cast<Key>(key)); };
    type.Remove = [](void* map, const void* key) { return Cast<Map>(map).Remove(Cast<Key>(key)); };
    type.Clear = [](void* map) { Cast<Map>(map).Clear(); };
    return type;
}

template <class Reference, class Target>
ReferenceType BeginReference(TypeKind kind) {
    auto type = Begin<ReferenceType, Reference>(kind, "reference");
    type.Target = &TypeOf<Target>;
    type.Get = [](const void* reference) -> const void* {
        return Cast<Reference>(reference) ? &*Cast<Reference>(reference) : nullptr;
    };
    type.Reset = [](void* reference) { Cast<Reference>(reference).reset(); };
    return type;
}

template <class T>
ReferenceType Describe(Tag<std::optional<T>>) {
    ReferenceType type = BeginReference<std::optional<T>, T>(TypeKind::Optional);
    type.EmplaceOptional = [](void* reference) -> void* { return &Cast<std::optional<T>>(reference).emplace(); };
    return type;
}

template <class T>
ReferenceType Describe(Tag<std::shared_ptr<T>>) {
    using Pointer = std::shared_ptr<T>;
    using Target = std::remove_const_t<T>;
    ReferenceType type = BeginReference<Pointer, Target>(TypeKind::Shared);
    type.IsConst = std::is_const_v<T>;
    type.GetShared = [](const void* reference) -> std::shared_ptr<void> {
        return std::const_pointer_cast<Target>(Cast<Pointer>(reference));
    };
    type.SetShared = [](void* reference, std::shared_ptr<void> target) {
        Cast<Pointer>(reference) = std::static_pointer_cast<T>(std::move(target));
    };
    return type;
}

}  // namespace detail

template <class T>
const Type& TypeOf() {
    static const auto type = detail::Describe(Tag<T>{});
    return type;
}

template <class T>
ConstObject ObjectOf(const T& value) {
    return {&TypeOf<T>(), &value};
}

}  // namespace tavro
