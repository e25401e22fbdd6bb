#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/enum.h"

namespace tavro {

/// A float with at most seven significant digits: "1.5", "0.9990001", "1E+07". The same in every locale.
std::string FloatToString(float value);

namespace detail {

/// What fmt is given for an argument of Format.
template <class T>
decltype(auto) Formattable(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string_view(value ? "True" : "False");
    } else if constexpr (DescribedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires { value.native(); }) {
        return value.string();
    } else {
        return (value);
    }
}

}  // namespace detail

/// What fmt is given for an argument of type T.
template <class T>
using FormattableOf = decltype(detail::Formattable(std::declval<const T&>()));

/// A format whose placeholders are checked against its arguments when the program is compiled.
template <class... Args>
using FormatString = fmt::format_string<FormattableOf<Args>...>;

/// Fills the placeholders {0}, {1}, ... of `format`. A flag reads "True" or "False", an enumerator as its name, and an
/// object as its ToString().
template <class... Args>
std::string Format(FormatString<Args...> format, const Args&... args) {
    return fmt::vformat(format, fmt::make_format_args(detail::Formattable(args)...));
}

/// With no arguments a text is plain, braces and all.
inline std::string Format(std::string_view text) { return std::string(text); }

/// The text that Format gives `value`.
template <class T>
std::string ToText(const T& value) {
    return Format("{0}", value);
}

/// A decimal integer with an optional sign and surrounding white space; none for anything else, or when too large.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);

/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

/// The pieces between separators, empty ones included: an empty text has one piece.
std::vector<std::string> Split(std::string_view text, char separator);

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The code points of a UTF-8 text. Each malformed byte gives U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
std::u16string ToUtf16(std::string_view text);

}  // namespace tavro
