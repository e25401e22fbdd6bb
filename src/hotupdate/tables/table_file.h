#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/date_time.h"
#include "core/enum.h"
#include "math/lfloat.h"

// The format of a binary configuration table: a template that names the elements and their fields, and then the
// tagged body of element 0. docs/scripting.md has the bytes.

namespace tavro {

/// The type of a value, or the tag of a body.
TAVRO_ENUM(FieldType, Object = 0, String = 1, Int = 2, Bool = 3, Double = 4, DateTime = 5, LFloat = 6, Long = 7,
           Language = 8, SimpleList = 20, List = 21);

using TableValue = std::variant<std::string, int32_t, bool, double, DateTime, LFloat, int64_t>;

struct TemplateField {
    std::string_view Name;
    FieldType BType = FieldType::Object;
    bool IsArray = false;
    bool IsIDList = false;
    bool IsIDDict = false;
};

struct TemplateElement {
    bool IsClassType = false;
    std::string_view Name;
    std::vector<TemplateField> Fields;
};

enum class TableShape { Nothing, Value, Record, List, Dictionary };

/// A body or a field's value, as the file has it.
struct TableNode {
    TableShape Shape = TableShape::Nothing;
    TableValue Value{};
    std::vector<TableNode> Items{};  ///< A record's are its fields and then its children.
    bool HasNegativeCount = false;   ///< Malformed, but only for a reader that has to make the collection.

    bool IsBody = false;
    FieldType Tag = FieldType::Object;    ///< Of a body.
    FieldType BType = FieldType::Object;  ///< Of the values of a simple list.
    size_t Element = 0;                   ///< Of a body.

    std::string_view Name{};  ///< Within a record.
    int32_t Key = 0;          ///< Within a dictionary.
};

/// The names in it point into the bytes that it was read from.
struct TableFile {
    static constexpr int MaxDepth = 200;

    /// Raises a DataError for structural damage. A value that makes no sense is logged, and reading goes on.
    static TableFile Parse(std::string_view bytes);
    /// The template alone: the body stays unread, and `Root` is nothing.
    static TableFile ParseTemplate(std::string_view bytes);

    std::vector<TemplateElement> Elements;
    TableNode Root;
};

/// Raises a DataError for a negative count or a repeated key.
void RequireSoundCollection(const TableNode& collection);

}  // namespace tavro
