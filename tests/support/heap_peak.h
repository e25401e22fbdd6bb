#pragma once

#include <cstddef>
#include <functional>

// A program that links tavro_heap_peak counts the bytes it holds, to show what a piece of work keeps.

namespace tavro {

/// The most that `work` held at once beyond what was held before it.
size_t PeakBytesOf(const std::function<void()>& work);

}  // namespace tavro
