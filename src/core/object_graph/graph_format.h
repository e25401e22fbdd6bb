#pragma once

#include <cstdint>

#include "core/object_graph/object_graph.h"

// The codes and type names of the format, shared by its writer and its reader.

namespace tavro::graph {

enum class RecordCode : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClass = 4,
    Class = 5,
    String = 6,
    Array = 7,
    TypedPrimitive = 8,
    Reference = 9,
    Null = 10,
    MessageEnd = 11,
    Library = 12,
    FewNulls = 13,
    ManyNulls = 14,
    PrimitiveArray = 15,
    ObjectArray = 16,
    StringArray = 17,
};

/// How a member or an array's element is declared.
enum class SlotCode : uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray
};

enum class Primitive : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

struct PrimitiveFormat {
    Primitive Code;
    std::string_view Name;
    size_t Size;
    bool IsSigned;
};

/// Raises a DataError for a code that we have no use for.
const PrimitiveFormat& FormatOf(Primitive code);
/// None for a type that is not stored as a bare value.
Primitive PrimitiveOf(const Type& type);

bool IsValueType(const Type& type, const GraphNaming& naming);
/// Whether the type is one of the program's own rather than of the system library.
bool IsOwnType(const Type& type);

inline constexpr std::string_view ListName = "System.Collections.Generic.List`1";
inline constexpr std::string_view DictionaryName = "System.Collections.Generic.Dictionary`2";

std::string FullName(const Type& type, const GraphNaming& naming);
/// A generic type's name followed by its arguments, each with its library.
std::string GenericName(std::string_view generic, std::initializer_list<TypeGetter> arguments,
                        const GraphNaming& naming);

}  // namespace tavro::graph
