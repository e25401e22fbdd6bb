/*
 * Checks where EntityMemory puts entities and when it takes their places back. Small types with
 * known sizes and destructors are made through Make, their addresses noted as plain numbers or
 * pointers, and the owners reset in a chosen order. A later Make then shows which place is handed
 * out. Tests that predict a place are skipped, or stop early, when IsFromTheSystem is set, while
 * the death test runs only then.
 */
#include "fight/framework/entity_memory.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "fight/framework/base_entity.h"

namespace tavro {
namespace {

struct Small : BaseEntity {
    int Marker = 7;
};

struct Large : BaseEntity {
    std::array<char, 3000> Padding{};
};

struct Counted : BaseEntity {
    ~Counted() override { ++Destroyed; }
    static inline int Destroyed = 0;
};

// Adds no fields to Small, so it asks for a place of the same size. The Small part is already
// built when the constructor throws.
struct Refusing : Small {
    Refusing() { throw std::runtime_error("refused"); }
};

uintptr_t Address(const void* place) { return reinterpret_cast<uintptr_t>(place); }

TEST(EntityMemory, GivesAFreedPlaceToTheNextEntityOfItsSizeOnly) {
    if (EntityMemory::IsFromTheSystem) GTEST_SKIP() << "the system's allocator chooses the places";
    EntityMemory memory;
    auto first = memory.Make<Small>();
    auto second = memory.Make<Small>();
    EXPECT_EQ(first->Marker, 7);
    const void* firstPlace = first.get();
    const void* secondPlace = second.get();
    // The order of the two resets matters: second is freed last, so its place is expected back
    // first.
    first.reset();
    second.reset();

    const auto large = memory.Make<Large>();
    EXPECT_NE(static_cast<const void*>(large.get()), firstPlace);
    EXPECT_NE(static_cast<const void*>(large.get()), secondPlace);
    const auto again = memory.Make<Small>();
    EXPECT_EQ(static_cast<const void*>(again.get()), secondPlace);  // The most recently freed comes first.
    // The variable again still holds secondPlace, so this temporary must get the other one.
    EXPECT_EQ(static_cast<const void*>(memory.Make<Small>().get()), firstPlace);
}

TEST(EntityMemory, DestroysTheWholeEntityThroughItsBase) {
    EntityMemory memory;
    // The counter is static and outlives a test, so it starts from zero here.
    Counted::Destroyed = 0;
    EntityMemory::Owner owner = memory.Make<Counted>();
    owner.reset();
    EXPECT_EQ(Counted::Destroyed, 1);
}

TEST(EntityMemory, KeepsThousandsApartAndOnCacheLinesAcrossItsBlocks) {
    EntityMemory memory;
    std::vector<EntityMemory::Owner> entities;
    std::vector<std::pair<uintptr_t, uintptr_t>> spans;
    for (int i = 0; i < 5000; ++i) {
        // Every third entity is large: 1667 large and 3333 small ones, enough to mix both sizes.
        const bool large = i % 3 == 0;
        entities.push_back(large ? EntityMemory::Owner(memory.Make<Large>()) : memory.Make<Small>());
        const uintptr_t start = Address(entities.back().get());
        spans.emplace_back(start, start + (large ? sizeof(Large) : sizeof(Small)));
        ASSERT_EQ(start % 64, 0u) << i;
    }
    // Once sorted by start, comparing neighbours is enough to rule out any overlap. Ends are
    // exclusive, so spans may touch.
    std::ranges::sort(spans);
    for (size_t i = 1; i < spans.size(); ++i) ASSERT_LE(spans[i - 1].second, spans[i].first) << i;
}

TEST(EntityMemory, TakesBackThePlaceOfAnEntityWhoseConstructorThrows) {
    if (EntityMemory::IsFromTheSystem) GTEST_SKIP() << "the system's allocator chooses the places";
    EntityMemory memory;
    auto small = memory.Make<Small>();
    const void* place = small.get();
    small.reset();
    // The failed Make must put the place back on top, or the next Small would land elsewhere.
    EXPECT_THROW(memory.Make<Refusing>(), std::runtime_error);
    EXPECT_EQ(static_cast<const void*>(memory.Make<Small>().get()), place);
}

/// An entity whose base is not at its start: a first base with a vtable of its own comes before it.
struct Listener {
    virtual ~Listener() = default;
    int Heard = 0;
};
struct Mixed : Listener, BaseEntity {};

TEST(EntityMemory, FreesTheWholeEntityWhereverItsBaseLies) {
    EntityMemory memory;
    EntityMemory::Owner mixed = memory.Make<Mixed>();
    // A dynamic_cast to void* gives the start of the complete object, which here differs from the
    // BaseEntity address that the owner holds.
    const void* place = dynamic_cast<void*>(mixed.get());
    ASSERT_NE(static_cast<const void*>(mixed.get()), place);
    mixed.reset();
    if (EntityMemory::IsFromTheSystem) return;  // The sanitizer has checked what was freed.
    EXPECT_EQ(static_cast<const void*>(memory.Make<Mixed>().get()), place);
}

TEST(EntityMemoryDeathTest, ShowsTheSanitizersAStaleEntityAfterItsPlaceWouldHaveBeenTaken) {
    if (!EntityMemory::IsFromTheSystem)
        GTEST_SKIP() << "only the address sanitizer tells, in scripts/test --preset sanitize";
    EntityMemory memory;
    auto small = memory.Make<Small>();
    // Read as bytes, so that only the address sanitizer looks: the vtable pointer, then the entity's own field.
    const auto* stale = reinterpret_cast<const volatile std::byte*>(small.get());
    small.reset();
    // Here the store's own memory would give the place to the next entity of its size.
    const auto next = memory.Make<Small>();
    // Each EXPECT_DEATH runs its statement in a child process, so the test goes on and can try the
    // second read.
    EXPECT_DEATH({ [[maybe_unused]] const std::byte vtable = stale[0]; }, "heap-use-after-free");
    EXPECT_DEATH({ [[maybe_unused]] const std::byte marker = stale[sizeof(BaseEntity)]; }, "heap-use-after-free");
}

}  // namespace
}  // namespace tavro
