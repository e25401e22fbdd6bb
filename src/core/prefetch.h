#pragma once

#include <cstddef>

namespace tavro {

/// Asks the processor to start loading an object that is about to be read. It changes nothing but the time taken.
///
/// A walk over thousands of objects, each reached through its own pointer, finds few of them still in the cache from
/// the last tick, and would wait for each one in turn; asked for a few steps ahead, they arrive while others are read.
///
/// A function that does nothing but prefetch looks to the compiler like one without any effect, and a call to it may be
/// dropped whole. So this one is always inlined, and so must be any helper of a caller's that only calls it.
template <class T>
[[gnu::always_inline]] inline void Prefetch(const T* object) {
    constexpr size_t cacheLine = 64;
    const char* start = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(T); offset += cacheLine) __builtin_prefetch(start + offset);
}

}  // namespace tavro
