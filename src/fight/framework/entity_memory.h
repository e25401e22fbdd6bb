#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_ENTITY_MEMORY_FROM_THE_SYSTEM 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TAVRO_ENTITY_MEMORY_FROM_THE_SYSTEM)
#define TAVRO_ENTITY_MEMORY_FROM_THE_SYSTEM 1
#endif
#if !defined(TAVRO_ENTITY_MEMORY_FROM_THE_SYSTEM)
#define TAVRO_ENTITY_MEMORY_FROM_THE_SYSTEM 0
#endif

namespace tavro {

class BaseEntity;

/// Where the store keeps a fight's entities: side by side in large blocks, each entity starting on a cache line, and a
/// freed place going to the next entity of its size. A crowded fight walks thousands of bullets a tick; kept together,
/// they take up few pages, which the processor finds far faster than pages spread over the whole heap.
///
/// Blocks are only returned with the memory itself: it holds, for each size of entity, what the fight held of that size
/// at its most crowded, and at most one block more.
///
/// Under the address sanitizer each entity comes from the system's allocator instead, which keeps a freed entity's
/// place out of use for a while and reports any read of it: here, a stale pointer would read the next entity of its
/// size, alike on every peer, and no check would tell.
class EntityMemory {
public:
    /// Gives `entity` back to the memory that `Make` took it from: the place of the whole entity, wherever its base
    /// lies within it.
    class Deleter {
    public:
        Deleter() = default;
        Deleter(EntityMemory& memory, size_t size) : m_Memory(&memory), m_Size(size) {}
        void operator()(BaseEntity* entity) const noexcept;

    private:
        EntityMemory* m_Memory = nullptr;
        size_t m_Size = 0;
    };
    using Owner = std::unique_ptr<BaseEntity, Deleter>;

    /// Whether each entity comes from the system's allocator, as under the address sanitizer.
    static constexpr bool IsFromTheSystem = TAVRO_ENTITY_MEMORY_FROM_THE_SYSTEM;

    EntityMemory() = default;
    EntityMemory(const EntityMemory&) = delete;
    EntityMemory& operator=(const EntityMemory&) = delete;
    ~EntityMemory();

    /// A new `T`, which must be freed before this memory is.
    template <class T>
    std::unique_ptr<T, Deleter> Make() {
        void* place = Allocate(sizeof(T));
        try {
            return {new (place) T(), Deleter(*this, sizeof(T))};
        } catch (...) {
            Free(place, sizeof(T));
            throw;
        }
    }

private:
    static constexpr size_t FirstBlockSize = size_t{64} << 10;

    struct FreePlace {
        FreePlace* Next;
    };

    void* Allocate(size_t size);
    void Free(void* place, size_t size) noexcept;
    void AddBlock(size_t atLeast);

    std::vector<FreePlace*> m_FreePlaces;  ///< By size in cache lines, each the most recently freed first.
    struct Block {
        std::byte* Start;
        size_t Size;
    };
    std::vector<Block> m_Blocks;
    std::byte* m_Next = nullptr;  ///< Not yet given out in the newest block.
    std::byte* m_End = nullptr;
    size_t m_NextBlockSize = FirstBlockSize;
};

}  // namespace tavro
