/*
 * Checks the tree of nodes and the life of the behaviours on it: creation, start, update,
 * disabling and destruction, then searching, placing and cloning. A witness behaviour writes its
 * callbacks into a string and can react to one of them, which lets a case change the tree in the
 * middle of a step. Creation and enabling happen at once, whereas the first start waits for a
 * frame. A destroyed node counts as gone immediately, but its object remains until that frame is
 * over.
 */
#include "platform/engine/drawing/sprite_renderer.h"
#include "platform/engine/scene/node.h"
#include "support/client/engine_fixture.h"
#include "support/expectations.h"

namespace tavro {
namespace {

/// Writes down every callback that it gets, and then does what the test has asked for that one.
struct Witness : Behaviour {
    explicit Witness(std::string& calls) : Calls(calls) {}

    void Note(const std::string& call) {
        // Written down before the reaction, so that callbacks set off by the reaction come after
        // it in the string.
        Calls += call + " ";
        if (Reactions.contains(call)) Reactions.at(call)();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate(float) override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    using Behaviour::After;

    std::string& Calls;
    std::map<std::string, std::function<void()>> Reactions;
};

class Nodes : public EngineFixture {
protected:
    // The witnesses write to Calls as they are destroyed. Calls goes before the engine of the base
    // class does, so the tree has to be taken down here first.
    ~Nodes() override { Engine.Root().Destroy(); }

    std::string TakeCalls() { return std::exchange(Calls, ""); }

    std::string Calls;
    Node& Parent = Engine.Root().AddChild("parent");
    Node& Child = Parent.AddChild("child");
};

TEST_F(Nodes, ABehaviourLivesByItsNodeAndItsParents) {
    Parent.SetActive(false);
    Child.Add<Witness>(Calls);
    RunFrames(1);
    EXPECT_EQ(TakeCalls(), "");

    Parent.SetActive(true);
    RunFrames(2);
    // Start comes once, before the first update; switching the parent off and on later does not
    // repeat it.
    EXPECT_EQ(TakeCalls(), "create enable start update update ");

    Parent.SetActive(false);
    Parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(TakeCalls(), "disable enable update ");

    const SceneRef<Node> child = Child;
    Parent.Destroy();
    EXPECT_FALSE(child);
    // The child can still be addressed here because the frame that frees it has not run yet.
    EXPECT_THROW(Child.AddChild("late"), InvalidOperationError);
    RunFrames(1);
    EXPECT_EQ(TakeCalls(), "disable destroy ");
}

TEST_F(Nodes, ABehaviourMayDestroyItsOwnTreeInAnUpdate) {
    Parent.Add<Witness>(Calls).Reactions["update"] = [&] { Parent.Destroy(); };
    Child.Add<Witness>(Calls).Reactions["destroy"] = [&] { Parent.Destroy(); };
    // Throws away the create and enable calls made while adding.
    TakeCalls();
    RunFrames(2);
    // The child has no update, as its parent's update destroys both first. The second Destroy,
    // asked for during the destruction, adds no further calls.
    EXPECT_EQ(TakeCalls(), "start start update disable destroy disable destroy ");
}

TEST_F(Nodes, AChildSwitchedOffWhileItsParentWakesIsNotCreated) {
    Parent.SetActive(false);
    std::string childCalls;
    // The child is switched off after its parent began to wake and before its own turn, so its
    // state must be read at that turn.
    Parent.Add<Witness>(Calls).Reactions["create"] = [&] { Child.SetActive(false); };
    Child.Add<Witness>(childCalls);
    Parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(childCalls, "");
}

TEST_F(Nodes, ADelayedCallIsDroppedWhenItsBehaviourStopsInBetween) {
    Witness& witness = Child.Add<Witness>(Calls);
    int32_t made = 0;
    // Switching off drops this call for good, even though the node is back on at once. Adding 1
    // and 10 tells which calls ran: both would give 11.
    witness.After(0.25f, [&] { made += 1; });
    Child.SetActive(false);
    Child.SetActive(true);
    witness.After(0.25f, [&] { made += 10; });
    RunFrames(4);
    EXPECT_EQ(made, 10);
}

TEST_F(Nodes, PathsAndSearches) {
    Node& leaf = Child.AddChild("leaf");
    auto& sprite = leaf.Add<SpriteRenderer>();
    Child.SetActive(false);

    EXPECT_EQ(Parent.Find("child/leaf"), &leaf);
    EXPECT_EQ(leaf.Find("../.."), &Parent);
    // A name is looked up among the direct children only, and a path that climbs above the root
    // finds nothing.
    EXPECT_EQ(Parent.Find("leaf"), nullptr);
    EXPECT_EQ(Parent.Find("../../parent"), nullptr);
    EXPECT_EQ(Parent.GetInChildren<Renderer>(), nullptr);
    EXPECT_EQ(Parent.GetInChildren<Renderer>(Search::IncludeInactive), &sprite);
    // Starting from the inactive node itself, the sprite is found without asking for inactive
    // ones.
    EXPECT_EQ(Child.GetAllInChildren<Renderer>().size(), 1u);
}

TEST_F(Nodes, PlacementComposesAndSurvivesANewParent) {
    Parent.Position = {100, 0};
    Parent.Rotation = 90;
    Parent.Scale = {2, -2};
    Child.Position = {10, 5};
    // Scaling (10, 5) gives (20, -10), the quarter turn makes it (10, 20), and the parent's
    // position adds 100.
    EXPECT_NEAR_VECTOR(Child.WorldPosition(), 110, 20);

    // The root adds nothing of its own, so the child's local values become the former world
    // values.
    Child.SetParent(Engine.Root(), Keep::WorldPlacement);
    EXPECT_NEAR_VECTOR(Child.Position, 110, 20);
    EXPECT_NEAR_VECTOR(Child.Scale, 2, -2);
    EXPECT_NEAR(Child.Rotation, 90, 0.01);

    // A node placed below its own child would close a loop in the tree.
    EXPECT_THROW(Child.SetParent(Child.AddChild("below")), ArgumentError);
}

TEST_F(Nodes, ACloneIsDeepAndCarriesOnlyRegisteredBehaviours) {
    Child.Add<SpriteRenderer>().SortingOrder = 7;
    Child.Add<Witness>(Calls);
    Child.SetActive(false);

    // The copy goes into the very node being copied and must not copy itself in turn; it has two
    // nodes, not more.
    Node& copy = Parent.CloneInto(Parent);
    // Changed after cloning, so the 7 below proves that the copy has its own sprite.
    Child.Get<SpriteRenderer>()->SortingOrder = 8;
    EXPECT_EQ(copy.Subtree().size(), 2u);
    EXPECT_FALSE(copy.Find("child")->IsActive());
    EXPECT_EQ(copy.Find("child")->Get<SpriteRenderer>()->SortingOrder, 7);
    EXPECT_EQ(copy.Find("child")->Get<Witness>(), nullptr);
}

}  // namespace
}  // namespace tavro
