#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"
#include "math/lvector3.h"

// The building blocks of the state hash and the state dump.

namespace tavro {

/// The primes below 10,000, which weight the terms of a hash.
struct PrimerLUT {
    static constexpr int32_t Count = 1229;
    static const std::array<int32_t, Count> primers;

    /// The prime at the index's low 32 bits, wrapped into the table from either side.
    static int32_t GetPrimer(int64_t idx) { return primers[(Low32(idx) % Count + Count) % Count]; }
};

/// The term that a field's value contributes to a hash. It is the same on every machine.
namespace HashCodeExtension {

constexpr int32_t GetHash(std::integral auto value) { return Low32(value); }

inline int32_t GetHash(LFloat value) { return PrimerLUT::GetPrimer(value._val); }
inline int32_t GetHash(LVector2 value) { return GetHash(value.x) + 17 * GetHash(value.y); }
inline int32_t GetHash(LVector3 value) { return GetHash(value.x) + 31 * GetHash(value.y) + 37 * GetHash(value.z); }

/// Over the text's UTF-16 units, up to the first zero. An empty text does not give 0.
int32_t GetHash(std::string_view text);

/// An absent text gives 0.
template <std::same_as<std::string> Text>
int32_t GetHash(const std::optional<Text>& text) {
    return text ? GetHash(*text) : 0;
}

}  // namespace HashCodeExtension

namespace BackUpUtil {

/// Appends a list to a dump. An item that has a DumpStr, or points at something that has, writes itself.
template <class List>
void DumpList(std::string_view name, const List& list, std::string& sb, std::string_view prefix) {
    sb += Format("{0}{1} Count:{2}\n[", prefix, name, std::size(list));
    const std::string itemPrefix = Format("\t{0}", prefix);
    size_t index = 0;
    for (const auto& item : list) {
        if constexpr (requires { item->DumpStr(sb, itemPrefix); }) {
            item->DumpStr(sb, itemPrefix);
        } else if constexpr (requires { item.DumpStr(sb, itemPrefix); }) {
            item.DumpStr(sb, itemPrefix);
        } else {
            sb += Format("{0}:{1}", index++, item);
        }
    }
    sb += ']';
}

}  // namespace BackUpUtil
}  // namespace tavro
