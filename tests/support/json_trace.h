#pragma once

#include <bit>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/json.h"
#include "core/text.h"

namespace tavro {

/// Writes down the tokens it is given, one to a line: a float by its bits, a string or key with its length.
class JsonTrace final : public JsonSink {
public:
    std::string Lines;

    void Null() override { Lines += "null\n"; }
    void Bool(bool value) override { Lines += value ? "true\n" : "false\n"; }
    void Integer(int64_t value) override { Lines += Format("int {0}\n", value); }
    void Unsigned(uint64_t value) override { Lines += Format("unsigned {0}\n", value); }
    void Float(double value) override { Lines += Format("float {0:x}\n", std::bit_cast<uint64_t>(value)); }
    void String(std::string& value) override { Lines += Format("string {0}:{1}\n", value.size(), value); }
    void BeginObject() override { Lines += "{\n"; }
    void Key(std::string& key) override { Lines += Format("key {0}:{1}\n", key.size(), key); }
    void EndObject() override { Lines += "}\n"; }
    void BeginArray() override { Lines += "[\n"; }
    void EndArray() override { Lines += "]\n"; }
};

/// Takes tokens and keeps nothing.
class NoTokens final : public JsonSink {
public:
    void Null() override {}
    void Bool(bool) override {}
    void Integer(int64_t) override {}
    void Unsigned(uint64_t) override {}
    void Float(double) override {}
    void String(std::string&) override {}
    void BeginObject() override {}
    void Key(std::string&) override {}
    void EndObject() override {}
    void BeginArray() override {}
    void EndArray() override {}
};

/// nlohmann's events, passed to a sink under the limits that our parser keeps.
class NlohmannEvents {
public:
    explicit NlohmannEvents(JsonSink& sink) : m_Sink(sink) {}

    bool null() { return m_Sink.Null(), true; }
    bool boolean(bool value) { return m_Sink.Bool(value), true; }
    bool number_integer(int64_t value) { return m_Sink.Integer(value), true; }
    bool number_unsigned(uint64_t value) { return m_Sink.Unsigned(value), true; }
    bool number_float(double value, const std::string&) { return m_Sink.Float(value), true; }
    bool string(std::string& value) { return m_Sink.String(value), true; }
    bool binary(Json::binary_t&) { return true; }

    bool start_object(size_t) { return Enter(), m_Sink.BeginObject(), true; }
    bool end_object() { return m_KeyCounts.pop_back(), m_Sink.EndObject(), true; }
    bool start_array(size_t) { return Enter(), m_Sink.BeginArray(), true; }
    bool end_array() { return m_KeyCounts.pop_back(), m_Sink.EndArray(), true; }

    bool key(std::string& key) {
        if (++m_KeyCounts.back() > MaxKeysInJsonObject)
            throw DataError("a JSON object has more than {0} keys", MaxKeysInJsonObject);
        return m_Sink.Key(key), true;
    }

    bool parse_error(size_t, const std::string&, const Json::exception& error) { throw DataError(error.what()); }

private:
    void Enter() {
        if (m_KeyCounts.size() == MaxJsonDepth) throw DataError("JSON is nested more than {0} deep", MaxJsonDepth);
        m_KeyCounts.push_back(0);
    }

    JsonSink& m_Sink;
    std::vector<size_t> m_KeyCounts;
};

/// Feeds `text` to `sink` by nlohmann's parser, which refuses what ours refuses but for a zero byte after a value.
inline void ParseWithNlohmann(std::string_view text, JsonSink& sink) {
    NlohmannEvents events(sink);
    Json::sax_parse(text.data(), text.data() + text.size(), &events);
}

}  // namespace tavro
