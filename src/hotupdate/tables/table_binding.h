#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hotupdate/tables/table_file.h"

// Fits a table to the classes that are to receive it, whether they are a script's or the program's.
//
// A member's kind is a text: "string", "int", "bool", "double", "DateTime", "LFloat", "long", or the short name of a
// class, such as "RowTable". Each "[]" after it makes a list of that, and each "{}" a dictionary keyed by int.

namespace tavro {

inline constexpr std::string_view ListSuffix = "[]";
inline constexpr std::string_view DictionarySuffix = "{}";

struct TableClass {
    std::string Kind;                                         ///< How members refer to this class.
    std::map<std::string, std::string, std::less<>> Members;  ///< Their kinds by name.
};

/// The kind of the values of a type. Logs an error for an unknown type, and answers "object".
std::string_view GetFieldType(FieldType type);

/// Leaves in `root` only what has somewhere to go. `classes` has an entry for each element; a record of one without a
/// class becomes nothing. Raises a DataError for what does not fit its member.
void BindTable(TableNode& root, const std::vector<std::optional<TableClass>>& classes);

}  // namespace tavro
