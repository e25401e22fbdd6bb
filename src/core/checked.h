#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// Checked access to whatever came from a file, a peer or a script. `what` names the thing in the error.

namespace tavro {
namespace detail {

[[noreturn]] void ThrowBadIndex(std::string_view what, int64_t index, size_t count);
[[noreturn]] void ThrowAbsent(std::string_view what);

}  // namespace detail

/// A list's size as the signed integer that the game's rules count in.
template <class List>
constexpr int32_t Count(const List& list) {
    return static_cast<int32_t>(std::size(list));
}

template <class List>
constexpr bool HasIndex(const List& list, int64_t index) {
    return index >= 0 && static_cast<size_t>(index) < std::size(list);
}

/// list[index], or an OutOfRangeError.
template <class List>
constexpr decltype(auto) At(List& list, int64_t index, std::string_view what) {
    if (!HasIndex(list, index)) detail::ThrowBadIndex(what, index, std::size(list));
    return list[static_cast<size_t>(index)];
}

/// Raises a LimitError, "{where}: {counted}: {count} is more than {most}", when `count` is above `most`: the words of
/// every limit's refusal. An empty `where` leaves its part out.
void RequireAtMost(std::string_view counted, int64_t count, int64_t most, std::string_view where = {});

/// What a pointer or an optional holds, or a DataError.
template <class Holder>
constexpr decltype(auto) Require(Holder&& holder, std::string_view what) {
    if (!holder) detail::ThrowAbsent(what);
    return *holder;
}

}  // namespace tavro
