/*
 * Reads JSON, as text or as a built document, into memory that a Type describes. Text goes through
 * Parse, which has LeadingJson scan it for its limits before nlohmann::json builds anything. Read
 * then switches on the kind of type, and the functions for records, lists, maps and references
 * call it again for what they hold. Nested values get a Path that points at their container's,
 * from which a refusal says where the fault lies. A list whose text opens with a bracket is filled
 * while it is parsed instead.
 */
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/json.h"

namespace tavro {
namespace {

constexpr size_t MaxDepth = 100;
constexpr int MaxKeysInObject = 20'000;  // Each new key is compared with all those before it.

// With a null `onEvent` the whole document is built; otherwise the callback decides which values
// stay in it.
Json Parse(std::string_view text, const Json::parser_callback_t& onEvent) {
    LeadingJson(text);  // For its limits, before the parser builds anything.
    try {
        return Json::parse(text, onEvent);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();  // "[json.exception.name] what is wrong"
        throw DataError("malformed JSON: {0}", message.substr(message.find(' ') + 1));
    }
}

/// Where a value lies in its document. Turned into text only for an error.
struct Path {
    // Goes up to the root first and appends on the way back: "items", index 2 and "name" give
    // "items[2].name". An empty root adds neither a name nor a dot.
    std::string ToString() const {
        const std::string parent = Parent ? Parent->ToString() : "";
        if (Index) return Format("{0}[{1}]", parent, *Index);
        return parent.empty() ? std::string(Key) : Format("{0}.{1}", parent, Key);
    }

    // Points at a Path in a calling function, so a Path must not outlive the call it is made for.
    const Path* Parent = nullptr;
    std::string_view Key;
    std::optional<size_t> Index;
};

[[noreturn]] void Refuse(const Json& json, std::string_view expected, const Path& path) {
    constexpr size_t longestQuote = 40;
    const std::string text = json.is_structured() ? Format("an {0}", json.type_name()) : DumpJson(json);
    const std::string found = text.size() <= longestQuote ? text : "a long text";
    const std::string where = path.ToString();
    throw DataError("{0}{1}expected {2}, found {3}", where, where.empty() ? "" : ": ", expected, found);
}

void Read(const Json& json, const Type& type, void* target, const Path& path);

bool ReadBool(const Json& json, const Path& path) {
    if (json.is_boolean()) return json.get<bool>();
    const std::optional<bool> parsed = json.is_string() ? ParseBool(json.get<std::string>()) : std::nullopt;
    if (!parsed) Refuse(json, "true or false", path);
    return *parsed;
}

std::optional<int64_t> AsInteger(const Json& json, const IntegerType& type) {
    if (json.is_string() && type.Bits == 32) return ParseInt(json.get<std::string>());
    // True for unsigned numbers too, which is how the parser stores an integer without a minus
    // sign.
    if (!json.is_number_integer()) return std::nullopt;

    // An unsigned number keeps its 64 bits, so one above the signed range turns negative:
    // 9223372036854775808 becomes the lowest int64_t. A signed type refuses it, while an unsigned
    // one is handed the bits.
    const auto bits = json.get<int64_t>();
    const bool isAboveSignedRange = json.is_number_unsigned() && bits < 0;
    if (isAboveSignedRange && type.IsSigned) return std::nullopt;
    return bits;
}

void ReadInteger(const Json& json, const IntegerType& type, void* target, const Path& path) {
    const std::optional<int64_t> value = AsInteger(json, type);
    if (!value || !type.Fits(*value)) Refuse(json, Format("a {0}-bit integer", type.Bits), path);
    type.Set(target, *value);
}

template <class Float>
void ReadFloat(const Json& json, void* target, const Path& path) {
    if (!json.is_number()) Refuse(json, "a number", path);
    *static_cast<Float*>(target) = json.get<Float>();
}

std::string ReadString(const Json& json, const Path& path) {
    if (json.is_null()) return "";
    if (!json.is_string()) Refuse(json, "a text", path);
    return json.get<std::string>();
}

void ReadRecord(const Json& json, const RecordType& type, void* record, const Path& path) {
    // A wrapper has no object of its own in the JSON: its first field takes the value directly,
    // under the same path.
    if (type.IsWrapper) return Read(json, type.Fields[0].Type(), type.Fields[0].In(record), path);
    if (!json.is_object()) Refuse(json, Format("a {0} object", type.Name), path);

    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
        const Field* field = type.FindField(key);
        // Keys without a field are passed over, and fields without a key keep what they held
        // before.
        if (field) Read(value, field->Type(), field->In(record), {.Parent = &path, .Key = key});
    }
}

void ReadElement(const Json& json, const ListType& type, void* list, const Path& listPath) {
    // The size is read before Append adds the element, which makes it the new element's index.
    const Path path{.Parent = &listPath, .Index = type.Size(list)};
    Read(json, type.Element(), type.Append(list), path);
}

void ReadList(const Json& json, const ListType& type, void* list, const Path& path) {
    if (!json.is_array() && !json.is_null()) Refuse(json, "an array", path);
    type.Clear(list);
    // A null has no elements to go through, so it leaves the list empty.
    for (const Json& element : json) ReadElement(element, type, list, path);
}

void ReadMap(const Json& json, const MapType& type, void* map, const Path& mapPath) {
    if (!json.is_object() && !json.is_null()) Refuse(json, "an object", mapPath);
    type.Clear(map);

    const std::shared_ptr<void> key = type.Key().Create();
    for (const auto& entry : json.items()) {
        const Path path{.Parent = &mapPath, .Key = entry.key()};
        // JSON keys are texts, so for a map keyed by something else "7" is read as the number 7. A
        // key that is no number stays a text, for Read to take or refuse.
        const std::optional<int64_t> number = type.Key().Kind == TypeKind::String ? std::nullopt : ParseLong(path.Key);
        Read(number ? Json(*number) : Json(entry.key()), type.Key(), key.get(), path);
        Read(entry.value(), type.Value(), type.FindOrAdd(map, key.get()), path);
    }
}

const RecordKind& ReadKind(const Json& json, const RecordType& family, const Path& path) {
    // The const operator[] used below requires the key to exist, so a missing one must be refused
    // first.
    if (!json.is_object() || !json.contains("$type")) Refuse(json, "an object with a \"$type\"", path);

    const Path namePath{.Parent = &path, .Key = "$type"};
    const RecordKind* kind = family.FindKind(ReadString(json["$type"], namePath));
    if (!kind) Refuse(json["$type"], Format("a kind of {0}", family.Name), namePath);
    return *kind;
}

void ReadReference(const Json& json, const ReferenceType& type, void* reference, const Path& path) {
    if (json.is_null()) return type.Reset(reference);

    const Type& target = type.Target();
    if (target.Kind == TypeKind::Record && target.As<RecordType>().IsAbstract()) {
        // The kind has to be known before Emplace, as it decides which record the reference will
        // hold.
        const RecordKind& kind = ReadKind(json, target.As<RecordType>(), path);
        return Read(json, *kind.Type, type.Emplace(reference, &kind), path);
    }
    Read(json, target, type.Emplace(reference), path);
}

void Read(const Json& json, const Type& type, void* target, const Path& path) {
    switch (type.Kind) {
        case TypeKind::Bool: *static_cast<bool*>(target) = ReadBool(json, path); return;
        case TypeKind::String: *static_cast<std::string*>(target) = ReadString(json, path); return;
        case TypeKind::Integer:
        case TypeKind::Enum: return ReadInteger(json, type.As<IntegerType>(), target, path);
        case TypeKind::Float: return ReadFloat<float>(json, target, path);
        case TypeKind::Double: return ReadFloat<double>(json, target, path);
        case TypeKind::Record: return ReadRecord(json, type.As<RecordType>(), target, path);
        case TypeKind::List: return ReadList(json, type.As<ListType>(), target, path);
        case TypeKind::Map: return ReadMap(json, type.As<MapType>(), target, path);
        case TypeKind::Optional:
        case TypeKind::Shared: return ReadReference(json, type.As<ReferenceType>(), target, path);
    }
}

/// Reads each element as soon as it is parsed, so that a long list never stands in memory as a document.
void StreamList(std::string_view text, const ListType& type, void* list) {
    using Event = Json::parse_event_t;
    type.Clear(list);
    Parse(text, [&](int depth, Event event, Json& parsed) {
        const bool endsValue = event == Event::value || event == Event::object_end || event == Event::array_end;
        // The elements of the outermost array end at depth 1. What lies deeper is kept until its
        // element is complete, and the array itself ends at depth 0.
        if (depth != 1 || !endsValue) return true;
        ReadElement(parsed, type, list, {});
        // Has the parser drop the element, which is already stored in the list.
        return false;
    });
}

}  // namespace

std::string_view LeadingJson(std::string_view text) {
    // The colons counted in each object or array still open, innermost last.
    std::vector<int> keyCounts;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i];
        if (inString) {
            // Steps over the escaped character, so that the quote in "a\"b" does not end the
            // string.
            if (letter == '\\') ++i;
            inString = letter != '"';
        } else if (letter == '"') {
            inString = true;
        } else if (letter == '{' || letter == '[') {
            keyCounts.push_back(0);
            if (keyCounts.size() > MaxDepth) throw DataError("JSON is nested more than {0} deep", MaxDepth);
        } else if (keyCounts.empty()) {
            continue;
        } else if (letter == '}' || letter == ']') {
            keyCounts.pop_back();
            // Brackets are not matched by shape here; telling "[}" from "[]" is left to the
            // parser.
            if (keyCounts.empty()) return text.substr(0, i + 1);
        } else if (letter == ':' && ++keyCounts.back() > MaxKeysInObject) {
            throw DataError("a JSON object has more than {0} keys", MaxKeysInObject);
        }
    }
    return text;
}

Json ParseJson(std::string_view text) { return Parse(text, nullptr); }

void ReadJson(const Json& json, const Type& type, void* target, std::string_view path) {
    Read(json, type, target, {.Key = path});
}

void ReadJsonText(std::string_view text, const Type& type, void* target) {
    // Other text for a list, such as null, goes by way of a document.
    if (type.Kind == TypeKind::List && Trim(text).starts_with('['))
        return StreamList(text, type.As<ListType>(), target);
    ReadJson(ParseJson(text), type, target);
}

}  // namespace tavro
