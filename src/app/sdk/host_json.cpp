/*
 * Parses a host's text once and then answers lookups by key, with a fallback for whatever is
 * missing. `Flag` and `Int` both read through `Text`, so a host may send a value bare or quoted.
 */
#include "app/sdk/host_json.h"

#include <nlohmann/json.hpp>

#include "core/log.h"

namespace tavro {

HostJson::HostJson(std::string_view text) {
    try {
        Json json = ParseJson(text);
        // Valid JSON of another kind, such as an array or a number, is dropped too, and every
        // lookup then finds nothing.
        if (json.is_object()) m_Object = std::make_shared<Json>(std::move(json));
    } catch (const DataError&) {
        // The parser's message quotes the text.
    }
}

bool HostJson::Accept(std::string_view callback, std::string_view text) {
    if (Trim(text).empty() || HostJson(text).m_Object) return true;
    Log::Warning("{0} is ignored: its text is not a JSON object", callback);
    return false;
}

std::string HostJson::Text(const std::string& key) const {
    if (!m_Object) return {};
    const auto value = m_Object->find(key);
    if (value == m_Object->end() || value->is_null()) return {};
    // Strings come back without quotes and other values as JSON, so 12 and "12" both read as 12.
    return value->is_string() ? value->get<std::string>() : DumpJson(*value);
}

bool HostJson::Flag(const std::string& key) const { return ParseBool(Text(key)).value_or(false); }

std::optional<int32_t> HostJson::Int(const std::string& key) const { return ParseInt(Text(key)); }

}  // namespace tavro
