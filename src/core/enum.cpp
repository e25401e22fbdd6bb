/*
 * Turns the enumerator text captured by TAVRO_ENUM into a list of names and values. Both lookups
 * search it from the front, so the earliest entry wins when a value is repeated.
 */
#include "core/enum.h"

#include <algorithm>

#include "core/error.h"
#include "core/text.h"

namespace tavro {

EnumDescription::EnumDescription(EnumDeclaration declaration) : Name(declaration.Name) {
    int32_t next = 0;
    for (const std::string& entry : Split(declaration.Enumerators, ',')) {
        // Skips the blank piece that a trailing comma leaves.
        if (Trim(entry).empty()) continue;
        const std::vector<std::string> sides = Split(entry, '=');
        // An entry without "=" takes the value after the previous one: "A, B = 5, C" gives 0, 5
        // and 6.
        const std::optional<int32_t> value = sides.size() == 1 ? next : ParseInt(sides[1]);
        if (!value) throw InvalidOperationError("{0}: '{1}' needs a decimal value", Name, Trim(entry));
        Enumerators.push_back({std::string(Trim(sides[0])), *value});
        next = *value + 1;
    }
}

std::string EnumDescription::NameOf(int32_t value) const {
    const auto found = std::ranges::find(Enumerators, value, &Enumerator::Value);
    return found != Enumerators.end() ? found->Name : std::to_string(value);
}

std::optional<int32_t> EnumDescription::ValueOf(std::string_view name) const {
    // The name must match exactly, including case.
    const auto found = std::ranges::find(Enumerators, name, &Enumerator::Name);
    if (found == Enumerators.end()) return std::nullopt;
    return found->Value;
}

}  // namespace tavro
