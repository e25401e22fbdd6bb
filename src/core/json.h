#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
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

/// Where a value goes: a slot of a described type. A slot of no type passes the value over.
struct JsonSlot {
    const tavro::Type* Type = nullptr;
    void* Target = nullptr;
};

/// A value as a slot that takes any kind sees it: a number as the text gave it, or not a number.
struct JsonNumber {
    bool IsNumber = false;
    bool IsFloat = false;
    int64_t Integer = 0;  ///< An unsigned value above the signed range keeps its bits.
    double Float = 0;
};

/// Lets a reader of outside input refuse a value as soon as it is read, before the rest of the text is, and read what
/// a text carries beside its records. A DataError raised by any of these gains the path of the value.
struct JsonGuard {
    /// After a field of `record` has its value, which it may refuse, or trim of what no reader of the record needs.
    std::function<void(const RecordType& record, const Field& field, void* value)> FieldRead;
    /// Before another element is added to a list that holds `count`.
    std::function<void(const ListType& list, size_t count)> ElementAdded;
    /// After the last element of `list` has its value, which it may refuse, or take out of the list.
    std::function<void(const ListType& list, void* target)> ElementRead;
    /// Where the value of `key` in the object of `record` at `target` goes instead of the field of that name, if
    /// anywhere: for keys that a text carries beside its records. Called for every key of every record.
    std::function<std::optional<JsonSlot>(const RecordType& record, void* target, std::string_view key)> KeySlot;
    /// Stores a value of any kind in a slot of `type`, or answers false to leave the slot to its type. Objects and
    /// arrays come as not a number, and what they hold is passed over.
    std::function<bool(const Type& type, void* target, const JsonNumber& value)> TakesAnyKind;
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
