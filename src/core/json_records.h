#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/json_document.h"
#include "core/type_of.h"

// Any described type filled from JSON, straight from the tokens through its description: nothing is built that a
// record does not keep, and a value that no field takes is passed over.
//
// A record is an object keyed by field name: a missing key keeps the default and an unknown key is ignored. An LFloat
// is its raw integer, an enumeration its integer, a map an object with decimal keys, and a record in a mixed list
// names its kind under "$type". Null is an absent reference, or an empty text, list or map.
// A 32-bit integer may come as a decimal text (an enumeration may not), and a flag as "true" or "false" in any letter
// case. A repeated key counts as though the earlier ones were absent. Whatever does not fit raises a DataError that
// gives its path. Reading takes time in proportion to the text, and keeps only what the records keep; a long list
// holds about twice its elements at its peak, whatever its length.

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
    /// Before a key that a map does not hold yet is added to it, when it holds `count`.
    std::function<void(const MapType& map, size_t count)> KeyAdded;
    /// After an element of the list at `target` has its value, which it may refuse, or drop by answering false.
    /// `kept` counts the elements kept so far, this one too. The list need not hold the others yet.
    std::function<bool(const ListType& list, const void* target, const void* element, size_t kept)> ElementRead;
    /// Where the value of `key` in the object of `record` at `target` goes instead of the field of that name, if
    /// anywhere: for keys that a text carries beside its records. Called for every key of every record.
    std::function<std::optional<JsonSlot>(const RecordType& record, void* target, std::string_view key)> KeySlot;
    /// Stores a value of any kind in a slot of `type`, or answers false to leave the slot to its type. Objects and
    /// arrays come as not a number, and what they hold is passed over.
    std::function<bool(const Type& type, void* target, const JsonNumber& value)> TakesAnyKind;
};

/// Fills `target` from the tokens that `feed` gives its sink. `path` is where the value lies, for the errors.
void ReadJsonTokens(const std::function<void(JsonSink&)>& feed, const Type& type, void* target,
                    const JsonGuard& guard = {}, std::string_view path = "");

void ReadJson(const Json& json, const Type& type, void* target, std::string_view path = "");
void ReadJsonText(std::string_view text, const Type& type, void* target, const JsonGuard& guard = {});
/// Reads the value of `key` in the object that `text` holds, and passes over the rest of the text unbuilt. Raises a
/// DataError, "{key} is missing", unless the text is an object with that key; a path in an error starts with `key`.
void ReadJsonMember(std::string_view text, std::string_view key, const Type& type, void* target);
/// Reads the first value of `text` and answers where it ends, for a text that may hold more after it.
size_t ReadLeadingJsonText(std::string_view text, const Type& type, void* target, const JsonGuard& guard = {});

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

}  // namespace tavro
