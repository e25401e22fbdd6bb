#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one reader of JSON text, and what it passes each token to: a record fills itself as its values arrive
// (json_records.h), and a document is built only where one is asked for (json_document.h). Reading costs time in
// proportion to the text and never rescans it.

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
/// wide. Text after the first value is refused too, unless `text` may hold more after it: then the answer is where
/// the value ends. It holds nothing of the text but the token it is reading, and a refusal names the line and column
/// of the fault.
size_t ParseJsonTokens(std::string_view text, JsonSink& sink, bool mayHoldMore = false);

/// The most of the input that a refusal quotes.
constexpr size_t MaxQuotedBytes = 24;

/// `shown`, a piece of the input as a refusal shows it: whole when short, else its first bytes and its length, so
/// that no refusal gives back megabytes of what it was sent.
std::string Shortened(std::string_view shown);

}  // namespace tavro
