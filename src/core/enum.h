#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an `enum class : int32_t` and describes it, so that its values are named once:
///
///     TAVRO_ENUM(FightMode, Client = 0, Multi = 1, Replay = 2);
///
/// Use it at namespace scope, with decimal values. A value that is no enumerator is still a legal value.
#define TAVRO_ENUM(Name, ...)                                                                \
    enum class Name : int32_t { __VA_ARGS__ };                                               \
    constexpr ::tavro::EnumDeclaration DeclarationOf(Name) { return {#Name, #__VA_ARGS__}; } \
    static_assert(true)

namespace tavro {

/// An enumeration as it was written.
struct EnumDeclaration {
    std::string_view Name;
    std::string_view Enumerators;
};

template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires(T value) { DeclarationOf(value); };

struct Enumerator {
    std::string Name;
    int32_t Value = 0;
};

/// The names and values of an enumeration.
class EnumDescription {
public:
    explicit EnumDescription(EnumDeclaration declaration);

    /// The first enumerator with this value, or the value in decimal when there is none.
    std::string NameOf(int32_t value) const;
    std::optional<int32_t> ValueOf(std::string_view name) const;

    std::string Name;
    std::vector<Enumerator> Enumerators;
};

template <DescribedEnum Enum>
const EnumDescription& DescribeEnum() {
    static const EnumDescription description(DeclarationOf(Enum{}));
    return description;
}

template <DescribedEnum Enum>
std::string EnumName(Enum value) {
    return DescribeEnum<Enum>().NameOf(static_cast<int32_t>(value));
}

/// The integer of an enumerator.
template <class Enum>
    requires std::is_enum_v<Enum>
constexpr int32_t ToInt(Enum value) {
    return static_cast<int32_t>(value);
}

}  // namespace tavro
