#include "core/object_graph/graph_format.h"

#include <algorithm>

#include "core/error.h"
#include "core/lists.h"

namespace tavro::graph {
namespace {

constexpr std::string_view SystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The integers come first, where PrimitiveOf finds them by size.
constexpr PrimitiveFormat Formats[] = {
    {Primitive::Byte, "Byte", 1, false},        {Primitive::SByte, "SByte", 1, true},
    {Primitive::UInt16, "UInt16", 2, false},    {Primitive::Int16, "Int16", 2, true},
    {Primitive::UInt32, "UInt32", 4, false},    {Primitive::Int32, "Int32", 4, true},
    {Primitive::UInt64, "UInt64", 8, false},    {Primitive::Int64, "Int64", 8, true},
    {Primitive::Boolean, "Boolean", 1, false},  {Primitive::Single, "Single", 4, false},
    {Primitive::Double, "Double", 8, false},    {Primitive::TimeSpan, "TimeSpan", 8, true},
    {Primitive::DateTime, "DateTime", 8, true},
};

Primitive PrimitiveOfInteger(const IntegerType& type) {
    return std::ranges::find_if(Formats,
                                [&](const PrimitiveFormat& format) {
                                    return format.Size * 8 == static_cast<size_t>(type.Bits) &&
                                           format.IsSigned == type.IsSigned;
                                })
        ->Code;
}

}  // namespace

const PrimitiveFormat& FormatOf(Primitive code) {
    const auto found = std::ranges::find(Formats, code, &PrimitiveFormat::Code);
    if (found == std::end(Formats)) throw DataError("unsupported primitive type {0}", code);
    return *found;
}

Primitive PrimitiveOf(const Type& type) {
    switch (type.Kind) {
        case TypeKind::Bool: return Primitive::Boolean;
        case TypeKind::Float: return Primitive::Single;
        case TypeKind::Double: return Primitive::Double;
        case TypeKind::Integer: return PrimitiveOfInteger(type.As<IntegerType>());
        default: return Primitive::None;
    }
}

bool IsValueType(const Type& type, const GraphNaming& naming) { return Contains(naming.ValueTypes, &type); }

bool IsOwnType(const Type& type) {
    return type.Dereferenced().Kind == TypeKind::Record || type.Dereferenced().Kind == TypeKind::Enum;
}

std::string FullName(const Type& declared, const GraphNaming& naming) {
    const Type& type = declared.Dereferenced();
    switch (type.Kind) {
        case TypeKind::Enum:
        case TypeKind::Record:
            return Format("{0}.{1}", IsValueType(type, naming) ? naming.ValueTypeNamespace : naming.Namespace,
                          type.Name);
        case TypeKind::List: return GenericName(ListName, {type.As<ListType>().Element}, naming);
        case TypeKind::Map:
            return GenericName(DictionaryName, {type.As<MapType>().Key, type.As<MapType>().Value}, naming);
        case TypeKind::String: return "System.String";
        default: return Format("System.{0}", FormatOf(PrimitiveOf(type)).Name);
    }
}

std::string GenericName(std::string_view generic, std::initializer_list<TypeGetter> arguments,
                        const GraphNaming& naming) {
    std::string list;
    for (const TypeGetter argument : arguments) {
        const std::string_view library = IsOwnType(argument()) ? naming.Library : SystemLibrary;
        list += Format("{0}[{1}, {2}]", list.empty() ? "" : ",", FullName(argument(), naming), library);
    }
    return Format("{0}[{1}]", generic, list);
}

}  // namespace tavro::graph
