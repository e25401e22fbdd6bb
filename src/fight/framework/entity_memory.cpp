#include "fight/framework/entity_memory.h"

#include <algorithm>
#include <bit>
#include <new>

#include "fight/framework/base_entity.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tavro {
namespace {

constexpr size_t CacheLine = 64;
/// Blocks double up to this size, which is also the size of a huge page, and start on a multiple of their size.
constexpr size_t LargestBlockSize = size_t{2} << 20;

size_t LinesOf(size_t size) { return (size + CacheLine - 1) / CacheLine; }

std::align_val_t AlignmentOf(size_t blockSize) { return std::align_val_t{std::min(blockSize, LargestBlockSize)}; }

/// Asks for huge pages where the system has them. Only a hint: nothing else changes.
void AdviseHugePages([[maybe_unused]] std::byte* block, [[maybe_unused]] size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size >= LargestBlockSize) madvise(block, size, MADV_HUGEPAGE);
#endif
}

}  // namespace

void EntityMemory::Deleter::operator()(BaseEntity* entity) const noexcept {
    void* const place = dynamic_cast<void*>(entity);
    entity->~BaseEntity();
    m_Memory->Free(place, m_Size);
}

EntityMemory::~EntityMemory() {
    for (const Block& block : m_Blocks) ::operator delete(block.Start, AlignmentOf(block.Size));
}

#if TAVRO_ENTITY_MEMORY_FROM_THE_SYSTEM

void* EntityMemory::Allocate(size_t size) { return ::operator new(LinesOf(size) * CacheLine, AlignmentOf(CacheLine)); }

void EntityMemory::Free(void* place, size_t size) noexcept {
    ::operator delete(place, LinesOf(size) * CacheLine, AlignmentOf(CacheLine));
}

#else

void* EntityMemory::Allocate(size_t size) {
    const size_t lines = LinesOf(size);
    if (lines >= m_FreePlaces.size()) m_FreePlaces.resize(lines + 1);
    if (FreePlace* place = m_FreePlaces[lines]) {
        m_FreePlaces[lines] = place->Next;
        return place;
    }
    if (static_cast<size_t>(m_End - m_Next) < lines * CacheLine) AddBlock(lines * CacheLine);
    void* place = m_Next;
    m_Next += lines * CacheLine;
    return place;
}

// Only a place that `Allocate` gave out comes back, so its size already has a list.
void EntityMemory::Free(void* place, size_t size) noexcept {
    const size_t lines = LinesOf(size);
    auto* freed = static_cast<FreePlace*>(place);
    freed->Next = m_FreePlaces[lines];
    m_FreePlaces[lines] = freed;
}

#endif

void EntityMemory::AddBlock(size_t atLeast) {
    const size_t size = std::max(m_NextBlockSize, std::bit_ceil(atLeast));
    m_NextBlockSize = std::min(size * 2, LargestBlockSize);
    m_Blocks.reserve(m_Blocks.size() + 1);
    auto* block = static_cast<std::byte*>(::operator new(size, AlignmentOf(size)));
    m_Blocks.push_back({block, size});
    AdviseHugePages(block, size);
    m_Next = block;
    m_End = block + size;
}

}  // namespace tavro
