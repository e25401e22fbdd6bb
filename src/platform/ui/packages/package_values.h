#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/error.h"
#include "core/json.h"
#include "platform/ui/text/html_parser.h"

// Packages are written by hand, so they give colours as "#rrggbb" and enumerators by name.

namespace tavro {

template <class T>
T ReadPackageValue(const Json& json, std::string_view path) {
    if constexpr (std::is_same_v<T, Color>) {
        const auto text = FromJsonValue<std::string>(json, path);
        if (const auto color = ParseColor(text)) return *color;
        throw DataError("{0}: '{1}' is no colour", path, text);
    } else if constexpr (DescribedEnum<T>) {
        const auto name = FromJsonValue<std::string>(json, path);
        if (const auto value = DescribeEnum<T>().ValueOf(name)) return static_cast<T>(*value);
        throw DataError("{0}: '{1}' is no {2}", path, name, DescribeEnum<T>().Name);
    } else {
        return FromJsonValue<T>(json, path);
    }
}

/// The value of an object's key, or `fallback` without one.
template <class T>
T ReadPackageField(const Json& object, const char* key, T fallback = {}) {
    return object.contains(key) ? ReadPackageValue<T>(object.at(key), key) : fallback;
}

/// The object or array under an object's key; null, which is walked as an empty one, without that key.
inline const Json& PackageSection(const Json& object, const char* key, Json::value_t kind = Json::value_t::object) {
    static const Json absent;
    if (!object.contains(key)) return absent;
    if (object.at(key).type() != kind) throw DataError("{0} must be an {1}", key, Json(kind).type_name());
    return object.at(key);
}

}  // namespace tavro
