#pragma once

#include <cstddef>
#include <cstdint>

#include <malloc.h>

/// Only there when the address sanitizer has replaced the allocator.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

namespace tavro {

/// What the process has allocated and not yet freed.
inline int64_t HeapBytesInUse() {
    if (__sanitizer_get_current_allocated_bytes) return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
    const auto heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

}  // namespace tavro
