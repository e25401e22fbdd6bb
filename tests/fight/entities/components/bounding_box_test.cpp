/*
 * Checks the component that holds a fighter's collision boxes: how it files them with the
 * collision system, mirrors, replaces and hashes them, and what it answers when a box is missing.
 * The tests work on the enemy's own component, so world positions follow from where the enemy
 * stands.
 */
#include "fight/entities/duel.h"
#include "fight/systems/collision_system.h"

namespace tavro {
namespace {

class Boxes : public Duel {
protected:
    size_t FiledUnder(CollisionGroup group) const { return fight.World().CollisionSystem->GetBoxes(group).size(); }

    CBoundingBox& boxes = enemy.BoundingBox;
};

TEST_F(Boxes, AreFiledUnderBothGroupsUntilDestroyed) {
    // The fixture's own box would otherwise be counted too. The second group is set before the new
    // boxes are added, so that they are filed under both.
    boxes.RemoveAllBox();
    boxes.Group2 = CollisionGroup::Magnet;
    boxes.AddBox({5, 6}, {0, 0});
    boxes.AddBox({-7, 8}, {3, 4});
    EXPECT_EQ(FiledUnder(CollisionGroup::TeamBBody), 2U);
    EXPECT_EQ(FiledUnder(CollisionGroup::Magnet), 2U);
    // Its half size is zero, so collision checks skip it.
    EXPECT_TRUE(boxes.GetFirstBox()->IgnoreCheck());

    boxes.ReverseBox();
    const OBB& second = *boxes.GetBoxByIndex(1);
    // Mirroring turns the offset -7 into 7 and keeps the 8, from the enemy at (720, 1500). The
    // radius is the diagonal of (3, 4).
    EXPECT_EQ(second.WorldCenter(), LVector2(727, 1508));
    EXPECT_EQ(second.Radius(), LFloat(5));
    EXPECT_FALSE(second.IgnoreCheck());

    boxes.DoDestroy();
    EXPECT_EQ(FiledUnder(CollisionGroup::TeamBBody) + FiledUnder(CollisionGroup::Magnet), 0U);
    EXPECT_TRUE(second.IgnoreCheck());
}

TEST_F(Boxes, RemovedOnesStayAsTheyWereForTheRestOfTheTick) {
    boxes.AddBox({1, 1}, {1, 1});
    const auto removed = boxes.GetAllBox();
    // The second round would overwrite a removed box if its storage were reused at once. Code that
    // still holds such a box in this tick must find it unchanged.
    for (int i = 0; i < 2; ++i) {
        boxes.RemoveAllBox();
        boxes.AddBox({2, 2}, {2, 2});
    }
    EXPECT_EQ(boxes.FirstBoxCenter(), LVector2(2, 2));
    EXPECT_EQ(removed[0]->HalfSize, LVector2(50, 50));
    EXPECT_EQ(removed[1]->HalfSize, LVector2(1, 1));
}

TEST_F(Boxes, AMissingBoxIsLoggedAndNull) {
    const LogCapture log;
    EXPECT_EQ(boxes.GetBoxByIndex(1), nullptr);
    EXPECT_EQ(boxes.GetBoxByIndex(-1), nullptr);
    boxes.DoDestroy();
    EXPECT_EQ(boxes.GetFirstBox(), nullptr);

    EXPECT_TRUE(log.Contains(Format("GetBoxByIndex Error! entity id: {0} box index: -1", enemy.EntityId)));
    EXPECT_TRUE(log.Contains(Format("GetFirstBox Error! entity id: {0}", enemy.EntityId)));
}

TEST_F(Boxes, TheUpAxisFollowsTheHeadingCounterClockwise) {
    const OBB& box = *boxes.GetFirstBox();
    // The box reads the heading when asked, so no step is needed.
    enemy.Transform.Deg = 0;
    EXPECT_EQ(box.Up(), LVector2::up);
    enemy.Transform.Deg = 90;
    EXPECT_EQ(box.Up(), LVector2::left);
}

TEST_F(Boxes, HashTheirFlagGroupIdsAndBoxesButNoZeroId) {
    boxes.GetFirstBox()->SetBox(LVector2::zero, LVector2::zero);
    boxes.NoCheckIdList = {0, 9};
    const int boxHash = 1 + 36 * 7 + 36 * 11;
    int32_t idx = 0;
    // The id 0 adds nothing and uses up no multiplier, or else 9 would be multiplied by 7 instead
    // of 5.
    EXPECT_EQ(boxes.GetHash(idx), 1 + 0 * 2 + 2 * 3 + 9 * 5 + boxHash * 13);
}

}  // namespace
}  // namespace tavro
