/*
 * Replaces the global `new` and `delete` to keep a running total of the bytes held and its highest
 * mark, which `PeakBytesOf` reads around a piece of work.
 */
#include "support/heap_peak.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
size_t bytesHeld = 0;
size_t mostBytesHeld = 0;
}  // namespace

namespace {
void* Held(void* memory) {
    if (!memory) throw std::bad_alloc();
    // Counts the usable size, not the size asked for, because `delete` may get only the pointer
    // and must subtract the same amount.
    bytesHeld += malloc_usable_size(memory);
    mostBytesHeld = std::max(mostBytesHeld, bytesHeld);
    return memory;
}
}  // namespace

// Not inlined, or the compiler takes the pairing of new with free for a mistake.
[[gnu::noinline]] void* operator new(size_t size) { return Held(std::malloc(size)); }
[[gnu::noinline]] void* operator new(size_t size, std::align_val_t alignment) {
    return Held(std::aligned_alloc(static_cast<size_t>(alignment), size));
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    if (memory) bytesHeld -= malloc_usable_size(memory);
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { operator delete(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::align_val_t) noexcept { operator delete(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t, std::align_val_t) noexcept { operator delete(memory); }

namespace tavro {

size_t PeakBytesOf(const std::function<void()>& work) {
    const size_t before = bytesHeld;
    // Lowers the mark to the present total: with 100 bytes held before and 160 at the peak, the
    // result is 60, even if all is freed by the end.
    mostBytesHeld = before;
    work();
    return mostBytesHeld - before;
}

}  // namespace tavro
