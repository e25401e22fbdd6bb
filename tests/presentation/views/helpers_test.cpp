/*
 * Tests the small helper behaviours that prefabs carry: reactions to animation events, prop
 * states, stack displays, delayed effects, random rotation and trail meshes. Some run as part of
 * an entity's view in a fight, others are spawned from JSON straight under the engine's root. The
 * prefab text names the behaviour and its settings, so each test holds its whole setup. Time
 * passes in ticks, and the counts are chosen to fall before or after the delay of 0.1 s.
 */
#include "fight/combat/buffs/base_buff.h"
#include "fight/systems/bullet_system.h"
#include "platform/engine/drawing/mesh.h"
#include "presentation/views/view_fixture.h"

namespace tavro {
namespace {

struct ViewHelpers : ViewFixture {
    // Creates the node without an entity or a view, so only the engine drives its behaviours.
    Node& Spawn(const std::string& json) {
        return Prefab("test.prefab", json, app.App->Engine).Instantiate(app.App->Engine.Root());
    }

    // Looks at direct children only. A clone bears the name of its original, so the two are
    // counted together; the original spark is inactive and does not add to the count.
    static int32_t CountActive(const Node& node, std::string_view name) {
        const auto isMatch = [&](const auto& child) { return child->Name == name && child->IsActive(); };
        return static_cast<int32_t>(std::ranges::count_if(node.Children(), isMatch));
    }
};

TEST_F(ViewHelpers, AnimationEventsCloneAndSwitchChildrenOncePerEvent) {
    WritePrefab("Enemy", "enemy", R"({"Behaviours": [$Skeleton, {"Type": "EntityViewHelper",
        "ChildOnShowList": [{"TargetObject": "glow", "Active": false}],
        "EventHandlerList": [{"EventName": "shot", "Type": 1, "TargetObject": "spark", "Duration": 0.1},
                             {"EventName": "shot", "HandleDelay": 0.1, "TargetObject": "glow", "Active": 1}]}],
        "Children": [{"Name": "glow"}, {"Name": "spark", "Active": false}]})");
    Start();
    // The first two are hidden with a clone alive and a handler waiting.
    for (int round = 0; round < 3; ++round) {
        EnemyEntity& enemy = ShowEnemy();
        const Node& node = NodeOf(enemy);
        // Six ticks last longer than the delay, so a handler or clone surviving from the round
        // before would show up here.
        Tick(6);
        EXPECT_EQ(CountActive(node, "spark") + CountActive(node, "glow"), 0);

        enemy.EntityView->ChangeAnimation("fire", true);
        Tick(2);
        EXPECT_EQ(CountActive(node, "spark"), 1);
        // The second handler of the same event waits for 0.1 s, which two ticks do not reach.
        EXPECT_EQ(CountActive(node, "glow"), 0);
        if (round == 2) {
            Tick(4);
            EXPECT_EQ(CountActive(node, "spark"), 0);
            EXPECT_EQ(CountActive(node, "glow"), 1);
        }
        // The two children and one clone. The number stays at 3 even after the clone's time is up
        // and in later rounds, so the clone is hidden and used again.
        EXPECT_EQ(node.Children().size(), 3u);
        Remove(enemy);
    }
}

TEST_F(ViewHelpers, APropGoesFromWaitingToActiveToGot) {
    WritePrefab("Prop", "prop_empty", R"({"Behaviours": [$Skeleton, {"Type": "EntityViewHelper",
        "EventHandlerList": [{"TriggerType": 1, "TargetObject": "ring", "Active": 2}]}], "Children": [{"Name": "ring"},
        {"Name": "PropState", "Behaviours": [{"Type": "UiPanel", "Url": "ui://Fight/PropState"}]}]})");
    PropInfo& row = fight->AddProp(5, PropType::Coin);
    row.DelayActive = row.SetNormalAnimation = row.SetGetAnimation = true;
    row.DelayActiveTime = 10;
    row.ContinuousCollisionGetTime = 2;
    row.WaitAnimation = "wait";
    row.ActiveAnimation = "fire";
    row.NormalAnimation = "idle";
    row.GetAnimation = "skill";
    Start();
    PropEntity& prop = ShowProp(5);
    WidgetGroup& panel = PanelOf(prop, "PropState");
    EXPECT_EQ(SkeletonOf(prop).Track.ClipName(), "wait");
    EXPECT_FALSE(panel.Visible);

    prop.IsActive = true;
    prop.ContinuousGetProgress = LFloat::half;
    Redraw();
    EXPECT_EQ(SkeletonOf(prop).Track.ClipName(), "fire");
    EXPECT_TRUE(panel.Visible);
    // A progress of a half against a needed time of 2 is a quarter, shown as 25.
    EXPECT_NEAR(panel.GetChild<ProgressBar>("ProgressBar").Value(), 25, 0.001);
    Tick(8);
    EXPECT_EQ(SkeletonOf(prop).Track.ClipName(), "idle");

    prop.IsDead = true;
    // Besides the flag, the view has to be told that the prop was taken. That call hides the ring,
    // and the redraw brings the get animation.
    prop.EntityView->GetPropEvent();
    Redraw();
    EXPECT_EQ(SkeletonOf(prop).Track.ClipName(), "skill");
    EXPECT_FALSE(NodeOf(prop, "ring").IsActive());
}

TEST_F(ViewHelpers, ABuffsBulletShowsTheEntryOfItsStackCount) {
    struct Stacks final : BuffOfKind<BuffType::Counting> {
        int ShowNum() const override { return Count; }
        int Count = 0;
    };
    WritePrefab("Bullet", "bolt", R"({"Behaviours": [{"Type": "BuffViewHelper", "StackShowList": ["a", "b", "c"]}],
                                      "Children": [{"Name": "a"}, {"Name": "b"}, {"Name": "c"}]})");
    Start();
    const auto buff = std::make_shared<Stacks>();
    fight->AddBullet(5, {StillBolt()});
    fight->World().BulletSystem->CreateBulletBox(5, fight->Hero(), {});
    BulletEntity& bullet = *fight->All<BulletEntity>().at(0);
    // The buff is attached before the first Settle, so the view knows it from the start.
    bullet.BelongBuff = buff;

    // The rounds build on each other. A count of 0 changes nothing, so it shows every child at
    // first and later keeps c. A count of 4 lies beyond the three entries and hides them all.
    for (const auto& [count, expected] : {std::pair{0, "abc"}, {3, "c"}, {0, "c"}, {1, "a"}, {4, ""}}) {
        buff->Count = count;
        Settle();
        std::string shown;
        for (const auto& child : NodeOf(bullet).Children()) shown += child->IsActive() ? child->Name : "";
        EXPECT_EQ(shown, expected) << count;
    }
    // The buff was attached by hand, so the link is cut before the fight is torn down.
    bullet.BelongBuff = nullptr;
}

TEST_F(ViewHelpers, EffectsAreHeldBackAndNodesTurnedAtRandom) {
    Start();
    Node& node = Spawn(R"({"Behaviours": [{"Type": "DelayActive", "DelayTime": 0.1},
                                          {"Type": "GameObjectRotationHelper", "MinRotation": 40, "MaxRotation": 41}],
                           "Children": [{"Name": "dust", "Behaviours": [{"Type": "Particles"}]}, {"Name": "body"}]})");
    Tick(2);
    // Only the child with particles is held back; the body is visible from the beginning.
    EXPECT_FALSE(node.Find("dust")->IsActive());
    EXPECT_TRUE(node.Find("body")->IsActive());
    // The angle is drawn as a whole number with the upper end left out, so 40 is the only possible
    // result.
    EXPECT_NEAR(node.Rotation, 40, 0.001);
    Tick(3);
    EXPECT_TRUE(node.Find("dust")->IsActive());
}

TEST_F(ViewHelpers, ATrailWritesOnlyTheTrianglesThatFit) {
    Start();
    const auto trail = [&](float length, int32_t vertices) -> Node& {
        // Only the part without literal braces goes through Format, because it would take the
        // braces of the JSON for placeholders.
        return Spawn(R"({"Behaviours": [{"Type": "Mesh"}, {"Type": "DragonTrailHelper", )" +
                     Format(R"("length": {0}, "numVertices": {1})", length, vertices) + "}]}");
    };
    Node& cut = trail(4.5f, 8);
    Node& whole = trail(100, 5);
    Node& stub = trail(0.05f, 5);
    Tick(3);
    // Two triangles fit into this length, and the second lists its corners in falling order. The
    // long trail below is limited by its five vertices to one.
    EXPECT_EQ(cut.Get<MeshRenderer>()->Mesh.Triangles, (std::vector{0, 1, 2, 4, 3, 2}));
    EXPECT_EQ(whole.Get<MeshRenderer>()->Mesh.Triangles, (std::vector{0, 1, 2}));
    EXPECT_NEAR(stub.Z, 0.05, 0.0001);
    // A trail of a single vertex is refused while it is being created.
    EXPECT_THROW(trail(5, 1), DataError);
}

}  // namespace
}  // namespace tavro
