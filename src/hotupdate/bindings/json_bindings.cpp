/*
 * Converts between Lua values and JSON in both directions and gives scripts the JsonMapper
 * functions. Reading walks a value recursively: plain kinds map directly, tables go through
 * ReadTable, and anything else must be a handle to a described record. ToRecord uses the same JSON
 * to fill a record whose class the script picks at run time.
 */
#include "hotupdate/bindings/json_bindings.h"

namespace tavro {
namespace {

using Converter = ScriptConverter<Json>;

// The outermost table has depth 1, so 100 nested tables are read and the 101st throws. This also
// ends the walk through a table that contains itself.
constexpr int MaxDepth = 100;

struct JsonMapper {};

/// A record whose class is known only at run time.
struct AnyRecord {
    const ScriptClass& Class;
    std::shared_ptr<void> Object;
};

Json ReadTable(ScriptStack& stack, int table, int depth) {
    if (depth > MaxDepth) throw ScriptError("tables are nested more than {0} deep", MaxDepth);

    std::vector<std::pair<std::string, Json>> entries;
    bool isArray = true;
    stack.ForEachEntry(table, [&](int key, int value) {
        const Json name = Converter::Read(stack, key);
        // Key n has to arrive as the n-th entry. Keys 1 and 2 meet sizes 0 and 1 and give an
        // array; with 1 and 3, the 3 is compared with 2, and the result is an object with the
        // names "1" and "3".
        isArray = isArray && name == entries.size() + 1;
        entries.emplace_back(name.is_string() ? name.get<std::string>() : name.dump(),
                             Converter::Read(stack, value, depth));
    });

    Json json = isArray ? Json::array() : Json::object();
    // The integer key 1 and the text key "1" both become "1", so in an object the later entry
    // wins.
    for (auto& [name, value] : entries) (isArray ? json.emplace_back() : json[name]) = std::move(value);
    return json;
}

Json ReadRecord(ScriptStack& stack, int index) {
    const ScriptHandle* handle = stack.HandleAt(index);
    if (!handle || !handle->Class->Description) stack.Refuse(index, "something that JSON can hold");
    return WriteJson({handle->Class->Description, stack.ReadObject(index, {handle->Class->Id}, false)});
}

void PushTable(ScriptStack& stack, const Json& json) {
    stack.PushTable();
    int64_t position = 0;
    for (const auto& entry : json.items()) {
        if (json.is_object() && entry.value().is_null()) continue;
        json.is_array() ? stack.PushInteger(++position) : stack.PushString(entry.key());
        Converter::Push(stack, entry.value());
        stack.StoreEntry();
    }
}

/// `source` is a JSON text, or a table that was read from one.
AnyRecord ToRecord(const ScriptClass& type, const Json& source) {
    if (!type.Description || !type.Description->Create) throw ScriptError("{0} is no record", type.Name);

    const std::shared_ptr<void> record = type.Description->Create();
    // A string source is parsed as JSON text, so it never counts as a plain string value.
    ReadJson(source.is_string() ? ParseJson(source.get<std::string>()) : source, *type.Description, record.get());
    return {type, record};
}

}  // namespace

template <>
struct ScriptConverter<AnyRecord> {
    // The handle shares ownership of the record, which therefore lives on after ToRecord has
    // returned.
    static void Push(ScriptStack& stack, const AnyRecord& record) {
        stack.PushHandle({.Class = &record.Class, .Address = record.Object.get(), .Owner = record.Object});
    }
};

Json ScriptConverter<Json>::Read(ScriptStack& stack, int index, int depth) {
    switch (stack.KindAt(index)) {
        case ScriptKind::Nil: return nullptr;
        case ScriptKind::Bool: return stack.ReadBool(index);
        case ScriptKind::Integer: return ScriptRead<int64_t>(stack, index);
        case ScriptKind::Number: return stack.ReadNumber(index);
        case ScriptKind::String: return stack.ReadString(index);
        case ScriptKind::Table: return ReadTable(stack, index, depth + 1);
        default: return ReadRecord(stack, index);
    }
}

void ScriptConverter<Json>::Push(ScriptStack& stack, const Json& json) {
    if (json.is_null()) return stack.PushNil();
    if (json.is_boolean()) return stack.PushBool(json.get<bool>());
    // Has to come before is_number, which is true for integers too: 5 stays an integer and 5.0
    // becomes a number.
    if (json.is_number_integer()) return stack.PushInteger(json.get<int64_t>());
    if (json.is_number()) return stack.PushNumber(json.get<double>());
    if (json.is_string()) return stack.PushString(json.get_ref<const std::string&>());
    PushTable(stack, json);
}

void BindJson(ScriptDomain& domain) {
    domain.Bind<JsonMapper>("JsonMapper")
        .Static("ToJson", [](const Json& value) { return DumpJson(value); })
        .Static("ToObject", &ParseJson)
        .Static("ToObject", &ToRecord);
}

}  // namespace tavro
