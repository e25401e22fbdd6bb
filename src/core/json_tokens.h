#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

// JSON as a stream of tokens, so that a reader keeps only what it wants: a record fills itself as its values arrive,
// and a document is built only where one is asked for. Reading costs time in proportion to the text and never rescans
// it.

namespace tavro {

/// Takes the tokens of one JSON value in document order. A string may be moved from.
class JsonSink {
public:
    virtual ~JsonSink() = default;

    virtual void Null() = 0;
    virtual void Bool(bool value) = 0;
    virtual void Integer(int64_t value) = 0;
    /// A non-negative integer, which may lie above the signed range.
    virtual void Unsigned(uint64_t value) = 0;
    virtual void Float(double value) = 0;
    virtual void String(std::string& value) = 0;
    virtual void BeginObject() = 0;
    virtual void Key(std::string& key) = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
};

/// The deepest nesting and the widest object that a text may have.
constexpr size_t MaxJsonDepth = 100;
constexpr size_t MaxKeysInJsonObject = 20'000;

/// Feeds `text` to `sink`, refusing it at the first token that is malformed, nested too deep or makes an object too
/// wide. Text after the first value is refused too. It holds nothing of the text but the token it is reading, and a
/// refusal names the line and column of the fault.
void ParseJsonTokens(std::string_view text, JsonSink& sink);

/// Fills `target` from what `feed` gives its sink, as ReadJsonText does from a text.
void ReadJsonTokens(const std::function<void(JsonSink&)>& feed, const Type& type, void* target, const JsonGuard& guard);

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
