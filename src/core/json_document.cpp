/*
 * Turns tokens into a JSON document, and a document back into tokens or text. Parsing drives a
 * builder that keeps a stack of the open containers: a value goes to the innermost one, or becomes
 * the root when none is open. Begin and end calls must pair up, and in an object a key must come
 * before its value.
 */
#include "core/json_document.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "core/error.h"

namespace tavro {

Json ParseJson(std::string_view text) {
    JsonBuilder builder;
    ParseJsonTokens(text, builder);
    // Result refers into the builder, which ends with this function, so the document is moved out
    // rather than copied whole.
    return std::move(builder.Result());
}

std::string DumpJson(const Json& json, int indent) {
    // The replace handler matters: the library's default one throws on malformed UTF-8.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void WalkJson(const Json& json, JsonSink& sink) {
    switch (json.type()) {
        case Json::value_t::boolean: return sink.Bool(json.get<bool>());
        case Json::value_t::number_integer: return sink.Integer(json.get<int64_t>());
        case Json::value_t::number_unsigned: return sink.Unsigned(json.get<uint64_t>());
        case Json::value_t::number_float: return sink.Float(json.get<double>());
        case Json::value_t::string: {
            // A sink may take the string it is handed, so it gets a copy and the document stays
            // whole.
            std::string copy = json.get<std::string>();
            return sink.String(copy);
        }
        case Json::value_t::object: {
            sink.BeginObject();
            for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
                std::string copy = key;
                sink.Key(copy);
                WalkJson(value, sink);
            }
            return sink.EndObject();
        }
        case Json::value_t::array: {
            sink.BeginArray();
            for (const Json& element : json) WalkJson(element, sink);
            return sink.EndArray();
        }
        default: return sink.Null();
    }
}

/// An object or array being built. An object's keys get an index once there are too many to look through.
struct JsonBuilder::Open {
    static constexpr size_t FewKeys = 16;

    // Points into the parent's storage. That holds because the parent gains no member or element
    // until this container is closed.
    Json* Value = nullptr;
    Json* Slot = nullptr;  ///< Where an object's next value goes.
    std::unordered_map<std::string_view, size_t> Index;
};

JsonBuilder::JsonBuilder() : m_Root(std::make_unique<Json>()) {}

JsonBuilder::~JsonBuilder() = default;

Json& JsonBuilder::Result() { return *m_Root; }

Json* JsonBuilder::Put(Json value) {
    if (m_Open.empty()) {
        *m_Root = std::move(value);
        return m_Root.get();
    }
    Open& open = m_Open.back();
    // Assigning to the slot is what lets a repeated key take its last value.
    if (!open.Value->is_array()) return &(*open.Slot = std::move(value));
    auto& elements = open.Value->get_ref<Json::array_t&>();
    elements.push_back(std::move(value));
    return &elements.back();
}

void JsonBuilder::Null() { Put(nullptr); }
void JsonBuilder::Bool(bool value) { Put(value); }
void JsonBuilder::Integer(int64_t value) { Put(value); }
void JsonBuilder::Unsigned(uint64_t value) { Put(value); }
void JsonBuilder::Float(double value) { Put(value); }
void JsonBuilder::String(std::string& value) { Put(std::move(value)); }

// Put runs before the push, so the new object lands in its parent and not in itself.
void JsonBuilder::BeginObject() { m_Open.push_back({.Value = Put(Json::object())}); }
void JsonBuilder::BeginArray() { m_Open.push_back({.Value = Put(Json::array())}); }

void JsonBuilder::Key(std::string& key) {
    Open& open = m_Open.back();
    Json::object_t::Container& members = open.Value->get_ref<Json::object_t&>();
    const auto place = [&](size_t i) { open.Slot = &members[i].second; };

    if (members.size() < Open::FewKeys) {
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == key) return place(i);
        }
    } else {
        // With 16 members, the 17th key builds the index; smaller objects are scanned.
        if (open.Index.empty()) {
            for (size_t i = 0; i < members.size(); ++i) open.Index.emplace(members[i].first, i);
        }
        if (const auto found = open.Index.find(key); found != open.Index.end()) return place(found->second);
    }
    const size_t capacity = members.capacity();
    // The null holds the place until Put overwrites it.
    members.emplace_back(std::move(key), nullptr);
    // The index holds views of the keys, which move when the members do; it is built again when next needed.
    if (members.capacity() != capacity) {
        open.Index.clear();
    } else if (!open.Index.empty()) {
        open.Index.emplace(members.back().first, members.size() - 1);
    }
    place(members.size() - 1);
}

void JsonBuilder::EndObject() { m_Open.pop_back(); }
void JsonBuilder::EndArray() { m_Open.pop_back(); }

}  // namespace tavro
