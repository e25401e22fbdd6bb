#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_parser.h"

// JSON as a document, for a reader that must look around in it rather than fill records.

namespace tavro {

/// A JSON document that keeps the order of its keys. Include <nlohmann/json.hpp> to look inside one.
using Json = nlohmann::ordered_json;

/// Refuses a text that is malformed, nested absurdly deep, or has an absurdly wide object.
Json ParseJson(std::string_view text);

/// Compact, unless an indent is given. Malformed UTF-8 is replaced.
std::string DumpJson(const Json& json, int indent = -1);

/// Feeds a document that is already built to `sink`.
void WalkJson(const Json& json, JsonSink& sink);

/// Builds a document from tokens. A repeated key keeps its first place and takes its last value, and is found in
/// constant time however wide its object.
class JsonBuilder : public JsonSink {
public:
    JsonBuilder();
    ~JsonBuilder() override;

    /// Once the value's last token has been taken.
    Json& Result();

    void Null() override;
    void Bool(bool value) override;
    void Integer(int64_t value) override;
    void Unsigned(uint64_t value) override;
    void Float(double value) override;
    void String(std::string& value) override;
    void BeginObject() override;
    void Key(std::string& key) override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;

private:
    struct Open;
    /// Where the value went.
    Json* Put(Json value);

    std::unique_ptr<Json> m_Root;
    std::vector<Open> m_Open;
};

}  // namespace tavro
