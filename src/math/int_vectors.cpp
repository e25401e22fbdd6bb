/*
 * Holds the checked component access and the text forms of the integer vectors. An index outside
 * the components throws instead of reaching past them.
 */
#include "math/int_vectors.h"

#include <fmt/format.h>

#include "core/error.h"

namespace tavro {

int32_t& LVector2Int::operator[](int32_t index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw OutOfRangeError("Invalid Vector2Int index addressed: {0}!", index);
    }
}

std::string LVector2Int::ToString() const { return Format("({0}, {1})", x, y); }

int32_t& LVector3Int::operator[](int32_t index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw OutOfRangeError("Invalid Vector3Int index addressed: {0}!", index);
    }
}

std::string LVector3Int::ToString(std::string_view format) const {
    // The caller's own format for each component, so it can only be read when the program runs.
    const std::string component = Format("{{0:{0}}}", format);
    // With the format "03d" the pattern is "{0:03d}", and (1, 2, 3) prints as (001, 002, 003).
    const auto formatted = [&](int32_t value) { return fmt::format(fmt::runtime(component), value); };
    // A malformed format shows up only while formatting, so the library's error is turned into an
    // ArgumentError that quotes the format.
    try {
        return Format("({0}, {1}, {2})", formatted(x), formatted(y), formatted(z));
    } catch (const fmt::format_error& error) {
        throw ArgumentError("'{0}' is no format for an integer: {1}", format, error.what());
    }
}

}  // namespace tavro
