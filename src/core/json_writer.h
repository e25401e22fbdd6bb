#pragma once

#include <string>

#include "core/json_document.h"
#include "core/type_of.h"

// Any described type as JSON, by the conventions that json_records.h reads.

namespace tavro {

Json WriteJson(ConstObject value);
std::string WriteJsonText(ConstObject value, int indent = -1);

template <class T>
std::string ToJson(const T& value, int indent = -1) {
    return WriteJsonText(ObjectOf(value), indent);
}

}  // namespace tavro
