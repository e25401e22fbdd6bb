#include "fight/systems/collision_pass.h"

#include "core/lists.h"
#include "core/prefetch.h"
#include "fight/entities/components/c_bounding_box.h"
#include "fight/systems/extent_list.h"
#include "math/collision2d.h"

namespace tavro {
namespace {

/// A main box as it was when its turn began.
struct MainShape {
    CollisionType Test;
    LVector2 Center;
    LFloat Radius;
    LVector2 HalfSize;
    LVector2 Up;  ///< Only for a test that turns it.
};

/// Only these two headings count as upright: -180 and 360 take the turned test, which rounds differently.
CollisionType DetermineCollisionType(CollisionType type, LFloat mainDeg) {
    const bool isUpright = mainDeg == 0 || mainDeg == 180;
    return type == CollisionType::AABBOBB && isUpright ? CollisionType::AABBAABB : type;
}

bool CheckCollision(const MainShape& main, const OBB& target) {
    using Collision2D::Utils::TestAABBAABB;
    using Collision2D::Utils::TestAABBOBB;

    const LVector2 center = target.WorldCenter();
    switch (main.Test) {
        case CollisionType::AABBOBB:
            return TestAABBOBB(center, target.Radius(), target.HalfSize, main.Center, main.Radius, main.HalfSize,
                               main.Up);
        case CollisionType::AABBAABB:
            return TestAABBAABB(center, target.Radius(), target.HalfSize, main.Center, main.Radius, main.HalfSize);
        case CollisionType::OBBAABB:
            return TestAABBOBB(main.Center, main.Radius, main.HalfSize, center, target.Radius(), target.HalfSize,
                               target.Up());
    }
    return false;
}

/// A turned box gets room for any heading, which saves working out its axes.
Extent ExtentOf(const OBB& box, bool isTurned) {
    const LFloat anyHeading = Abs(box.HalfSize.x) + Abs(box.HalfSize.y);
    return Extent::Around(box.WorldCenter(), isTurned ? LVector2(anyHeading, anyHeading) : box.HalfSize);
}

/// One pass over a list of targets.
///
/// Nearly all pairs are far apart, and those are ruled out by the targets' extents without reaching for the boxes. A
/// callback may change any target, so after one the extents are not trusted until they have been measured again.
class CollisionPass {
public:
    CollisionPass(std::span<OBB* const> targets, CollisionType type) : m_Targets(targets), m_Type(type) {}

    void Check(const OBB& mainBox) {
        if (mainBox.IgnoreCheck()) return;
        if (!m_AreExtentsValid) MeasureTargets();

        const CollisionType test = DetermineCollisionType(m_Type, mainBox.Deg());
        const Extent extent = ExtentOf(mainBox, test == CollisionType::AABBOBB);
        const size_t firstNear = NextNear(extent, 0);
        if (firstNear < m_Targets.size()) ReportTouches(mainBox, test, extent, firstNear);
    }

private:
    void MeasureTargets() {
        m_Extents.Clear();
        for (const OBB* target : m_Targets) m_Extents.Add(ExtentOf(*target, m_Type == CollisionType::OBBAABB));
        m_AreExtentsValid = true;
    }

    size_t NextNear(Extent extent, size_t start) const {
        return m_AreExtentsValid ? m_Extents.FindOverlap(extent, start) : start;
    }

    void ReportTouches(const OBB& mainBox, CollisionType test, Extent extent, size_t firstNear) {
        const MainShape main{.Test = test,
                             .Center = mainBox.WorldCenter(),
                             .Radius = mainBox.Radius(),
                             .HalfSize = mainBox.HalfSize,
                             .Up = test == CollisionType::AABBOBB ? mainBox.Up() : LVector2()};
        m_TouchedIds.clear();

        for (size_t index = firstNear; index < m_Targets.size(); index = NextNear(extent, index + 1)) {
            const OBB& target = *m_Targets[index];
            if (!CheckCollision(main, target) || ShouldSkipCollisionCheck(target, mainBox)) continue;

            m_AreExtentsValid = false;
            mainBox.BelongCBounding->BoundingTrigger(target.Entity());
            if (mainBox.IgnoreCheck()) return;
            m_TouchedIds.push_back(target.Entity().EntityId);
        }
    }

    bool ShouldSkipCollisionCheck(const OBB& target, const OBB& mainBox) const {
        const int targetId = target.Entity().EntityId;
        const int mainId = mainBox.Entity().EntityId;
        return target.IgnoreCheck() || targetId == mainId || mainBox.BelongCBounding->IsNoCheckId(targetId) ||
               target.BelongCBounding->IsNoCheckId(mainId) || Contains(m_TouchedIds, targetId);
    }

    const std::span<OBB* const> m_Targets;
    const CollisionType m_Type;
    ExtentList m_Extents;
    bool m_AreExtentsValid = false;
    ScratchList<int> m_TouchedIds;  ///< By the current main box.
};

/// A main box's turn reads the box, then its component, then its entity's transform, each found through the one
/// before. Each is asked for some boxes ahead of the next, so that all three have arrived by the box's turn.
[[gnu::always_inline]] inline void PrefetchMainBoxes(std::span<OBB* const> boxes, size_t index) {
    constexpr size_t stride = 4;
    if (index + 3 * stride < boxes.size()) Prefetch(boxes[index + 3 * stride]);
    if (index + 2 * stride < boxes.size()) Prefetch(&boxes[index + 2 * stride]->BelongCBounding->NoNeed);
    if (index + stride < boxes.size()) Prefetch(&boxes[index + stride]->Transform());
}

}  // namespace

void CheckBounding(std::span<OBB* const> targetBoxList, std::span<OBB* const> mainBoxList, CollisionType type) {
    if (targetBoxList.empty() || mainBoxList.empty()) return;
    CollisionPass pass(targetBoxList, type);
    for (size_t index = 0; index < mainBoxList.size(); ++index) {
        PrefetchMainBoxes(mainBoxList, index);
        pass.Check(*mainBoxList[index]);
    }
}

}  // namespace tavro
