#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/type_of.h"

// JSON for every described type.
//
// A record is an object keyed by field name: a missing key keeps the default and an unknown key is ignored. An LFloat
// is its raw integer, an enumeration its integer, a map an object with decimal keys, and a record in a mixed list
// names its kind under "$type". Null is an absent reference, or an empty text, list or map.
// A 32-bit integer may come as a decimal text (an enumeration may not), and a flag as "true" or "false" in any letter
// case. A repeated key counts as though the earlier ones were absent. Whatever does not fit raises a DataError that
// gives its path. Reading takes time in proportion to the text, and keeps only what the records keep.

namespace tavro {

/// Lets a reader of outside input refuse a value as soon as it is read, before the rest of the text is. A DataError
/// raised by either gains the path of the value.
struct JsonGuard {
    /// After a field of `record` has its value, which it may refuse, or trim of what no reader of the record needs.
    std::function<void(const RecordType& record, const Field& field, void* value)> FieldRead;
    /// Before another element is added to a list that holds `count`.
    std::function<void(const ListType& list, size_t count)> ElementAdded;
    /// A value of another type than its field's is passed over, not refused: for a pass that only counts, which must
    /// go on to the end however the rest of the text is refused later.
    bool PassesOverMismatches = false;
};

/// A JSON document that keeps the order of its keys. Include <nlohmann/json.hpp> to look inside one.
using Json = nlohmann::ordered_json;

/// Refuses a text that is malformed, nested absurdly deep, or has an absurdly wide object.
Json ParseJson(std::string_view text);

/// `text` up to the end of its first object or array. Its limits are those of the reader that it is given to.
std::string_view LeadingJson(std::string_view text);

/// Compact, unless an indent is given. Malformed UTF-8 is replaced.
std::string DumpJson(const Json& json, int indent = -1);

/// `path` is where `json` lies in its document, for the errors.
void ReadJson(const Json& json, const Type& type, void* target, std::string_view path = "");
void ReadJsonText(std::string_view text, const Type& type, void* target, const JsonGuard& guard);
void ReadJsonText(std::string_view text, const Type& type, void* target);

Json WriteJson(ConstObject value);
std::string WriteJsonText(ConstObject value, int indent = -1);

template <class T>
T FromJson(std::string_view text) {
    T value{};
    ReadJsonText(text, TypeOf<T>(), &value);
    return value;
}

template <class T>
T FromJsonValue(const Json& json, std::string_view path = "") {
    T value{};
    ReadJson(json, TypeOf<T>(), &value, path);
    return value;
}

template <class T>
std::string ToJson(const T& value, int indent = -1) {
    return WriteJsonText(ObjectOf(value), indent);
}

}  // namespace tavro
