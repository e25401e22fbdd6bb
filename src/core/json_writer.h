#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/json_document.h"
#include "core/type_of.h"

// Any described type as JSON, by the conventions that json_records.h reads.

namespace tavro {

/// Hands `sink` the tokens of the value's JSON: the one walk of a value, which WriteJson builds a document from and
/// the compact text is written from.
void WriteJsonTokens(ConstObject value, JsonSink& sink);
Json WriteJson(ConstObject value);
std::string WriteJsonText(ConstObject value, int indent = -1);

/// The compact text of WriteJsonText, handed to `write` in pieces as it is made, so that no document of it is built
/// and none of it need be held whole: the same bytes, piece after piece.
void WriteJsonText(ConstObject value, const std::function<void(std::string_view piece)>& write);

template <class T>
std::string ToJson(const T& value, int indent = -1) {
    return WriteJsonText(ObjectOf(value), indent);
}

}  // namespace tavro
