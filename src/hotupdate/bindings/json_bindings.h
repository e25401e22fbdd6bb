#pragma once

#include <nlohmann/json.hpp>

#include "core/json.h"
#include "hotupdate/bindings/bindings.h"

namespace tavro {

/// JSON crosses as plain Lua values; a record may stand for its JSON.
///
/// A table with the keys 1 to n, or none, is an array. Null is nil, but false in an array, to leave no hole.
template <>
struct ScriptConverter<Json> {
    static bool Accepts(const ScriptStack&, int) { return true; }
    static Json Read(ScriptStack& stack, int index, int depth = 0);
    static void Push(ScriptStack& stack, const Json& json);
};

}  // namespace tavro
