#include <cstdlib>
#include <new>

#include "fight/entities/duel.h"

namespace {
size_t allocationCount = 0;
}

// Not inlined, or the compiler takes the pairing of new with free for a mistake.
[[gnu::noinline]] void* operator new(size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace tavro {
namespace {

class Allocations : public Duel {
protected:
    static size_t CountIn(const auto& work) {
        const size_t before = allocationCount;
        work();
        return allocationCount - before;
    }
};

TEST_F(Allocations, ABulletsTickMakesNone) {
    // One short segment of every kind; each tracking segment picks a target anew.
    BulletBoxInfo box;
    for (int kind = 0; kind <= ToInt(PathMoveType::Keep); ++kind) {
        BulletPathInfo& path = box.PathInfoList.emplace_back();
        path.MoveType = static_cast<PathMoveType>(kind);
        path.FlyDuration = 2 * TestFight::TickMs;
        path.TrackDuration = -1;
        path.BezierPoint = {{10, 0}, {10, 10}, {0, 10}};
        path.RotateType = EntityRotateType::ByPath;
    }
    const auto allocationsOfAFlight = [&] {
        BulletEntity& bullet = Fire(box, hero, From({200, 1000}));
        return CountIn([&] {
            while (bullet.CurPathIndex < ToInt(PathMoveType::Keep)) bullet.DoUpdate(LFloat::Raw(TestFight::TickMs));
        });
    };
    for (int warmUp = 0; warmUp < 8; ++warmUp) allocationsOfAFlight();  // Fills the pools of scratch lists.
    EXPECT_EQ(allocationsOfAFlight(), 0U);
}

TEST_F(Allocations, MakingABulletCostsFew) {
    BulletBoxInfo box = StillBullet();
    box.ComboNum = 1000;
    BaseEntity* const locked[] = {&enemy};
    const size_t count = CountIn([&] { Emit(box, hero, {.LockTargetList = locked}); });
    EXPECT_LT(count, 4U * 1000);
}

}  // namespace
}  // namespace tavro
