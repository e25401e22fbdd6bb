#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/enum.h"
#include "core/record.h"

// Run-time descriptions of types. A codec is an ordinary function that switches on Type::Kind and recurses, so it is
// compiled once rather than once per record. TypeOf<T>() in core/type_of.h makes the descriptions.

namespace tavro {

TAVRO_ENUM(TypeKind, Bool, Integer, Enum, Float, Double, String, Record, List, Map, Optional, Shared);

/// Describes one C++ type. Bool, Float, Double and String need no more than this; the other kinds have subclasses.
class Type {
public:
    virtual ~Type() = default;

    /// This description as the subclass that goes with its kind.
    template <class Subclass>
    const Subclass& As() const {
        return static_cast<const Subclass&>(*this);
    }

    /// The type that this one holds when it is an optional or a shared_ptr; else this one.
    const Type& Dereferenced() const;

    TypeKind Kind = TypeKind::Bool;
    std::string Name;
    std::type_index Id = typeid(void);
    size_t ByteSize = 0;  ///< Of the C++ type itself, not of what it points to.

    /// Makes a default value. Null for an abstract record.
    std::shared_ptr<void> (*Create)() = nullptr;
    /// Plain C++ assignment: what a shared_ptr holds is shared, not copied. Null for an abstract record.
    void (*Assign)(void* target, const void* source) = nullptr;
};

/// Descriptions refer to each other through these, so that a record can contain its own kind.
using TypeGetter = const Type& (*)();

/// A value together with its description.
struct ConstObject {
    template <class T>
    const T& As() const {
        return *static_cast<const T*>(Address);
    }

    const tavro::Type* Type = nullptr;
    const void* Address = nullptr;
};

/// Kinds Integer and Enum. An unsigned 64-bit value travels as the signed one with the same bits.
class IntegerType : public Type {
public:
    bool Fits(int64_t value) const;

    int Bits = 0;
    bool IsSigned = false;
    const EnumDescription* Enum = nullptr;  ///< Only for kind Enum.
    int64_t (*Get)(const void* integer) = nullptr;
    void (*Set)(void* integer, int64_t value) = nullptr;
};

struct Field {
    void* In(void* record) const { return static_cast<char*>(record) + Offset; }
    const void* In(const void* record) const { return static_cast<const char*>(record) + Offset; }

    std::string Name;
    std::string StoredName;  ///< In replay files.
    TypeGetter Type = nullptr;
    std::ptrdiff_t Offset = 0;
};

class RecordType;

/// One kind of record in a family.
struct RecordKind {
    const RecordType* Type = nullptr;
    void* (*ToBase)(void* record) = nullptr;
    const void* (*FromBase)(const void* base) = nullptr;  ///< Null when `base` is of another kind.
};

struct RecordFamily {
    std::string_view BaseName;
    std::vector<RecordKind> Kinds;
};

class RecordType : public Type {
public:
    /// In constant time however many fields the record has.
    const Field* FindField(std::string_view name) const;
    /// Lets FindField find `Fields` as they are now; a description calls it once it has listed them.
    void IndexFields();
    const RecordKind* FindKind(std::string_view name) const;
    bool IsAbstract() const { return !Kinds.empty(); }

    /// The record at `address` as the kind it really is.
    ConstObject MostDerived(const void* address) const;

    std::vector<Field> Fields;
    std::vector<RecordKind> Kinds;  ///< Only for the base of a family.
    /// A record that declares `static constexpr bool IsWrapper = true` stands in JSON for its single field.
    bool IsWrapper = false;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    /// Positions, under names of its own, so that a copy of the description is indexed too.
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> m_FieldIndex;
};

/// A std::vector.
class ListType : public Type {
public:
    TypeGetter Element = nullptr;
    size_t (*Size)(const void* list) = nullptr;
    const void* (*At)(const void* list, size_t index) = nullptr;
    /// Adds a default element and returns it; the others may move.
    void* (*Append)(void* list) = nullptr;
    void (*Erase)(void* list, size_t index) = nullptr;
    void (*Clear)(void* list) = nullptr;

    // For a list read without knowing its length. Grown by doubling, a list holds up to three times its elements at
    // its peak, and how near it comes depends on where its length falls. A long one is gathered in blocks instead,
    // and moved into a list of its exact length at the end: about twice its elements at its peak, at any length.

    /// As Append, after moving what the list holds into `blocks` once it fills a block. The elements set aside are
    /// not in the list until TakeBack.
    void* (*AppendInBlocks)(void* list, std::shared_ptr<void>& blocks) = nullptr;
    /// Puts the elements set aside in `blocks`, which is not empty, back ahead of those the list holds, and empties
    /// it.
    void (*TakeBack)(void* list, std::shared_ptr<void>& blocks) = nullptr;
};

/// An OrderedMap.
class MapType : public Type {
public:
    struct Entry {
        const void* Key;
        const void* Value;
    };

    TypeGetter Key = nullptr;
    TypeGetter Value = nullptr;
    size_t (*Size)(const void* map) = nullptr;
    Entry (*At)(const void* map, size_t index) = nullptr;
    const void* (*Find)(const void* map, const void* key) = nullptr;
    void* (*FindOrAdd)(void* map, const void* key) = nullptr;
    bool (*Remove)(void* map, const void* key) = nullptr;
    void (*Clear)(void* map) = nullptr;
};

/// Kinds Optional (a std::optional) and Shared (a std::shared_ptr): a value that may be absent.
class ReferenceType : public Type {
public:
    /// What is held, as the kind it really is; its address is null when nothing is.
    ConstObject Held(const void* reference) const;

    /// Makes the reference hold a new default value and returns it. `kind` is needed for an abstract target.
    void* Emplace(void* reference, const RecordKind* kind = nullptr) const;

    TypeGetter Target = nullptr;
    const void* (*Get)(const void* reference) = nullptr;
    void (*Reset)(void* reference) = nullptr;

    void* (*EmplaceOptional)(void* reference) = nullptr;

    // Only for kind Shared. The pointers are to the target type, which is the base when that is abstract.
    bool IsConst = false;
    std::shared_ptr<void> (*GetShared)(const void* reference) = nullptr;
    void (*SetShared)(void* reference, std::shared_ptr<void> target) = nullptr;
};

}  // namespace tavro
