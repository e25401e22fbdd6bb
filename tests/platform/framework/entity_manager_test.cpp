/*
 * Drives a whole framework run, frame by frame, to check how entities are loaded, shown, pooled,
 * hidden and attached. `Show` passes a script as user data and `Puppet::OnShow` runs it, so a test
 * can hide the entity or throw at the very moment of showing. A first load needs a frame to
 * complete, so the tests ask, run a frame, and then look at the manager, the pool, the node tree
 * and the logged events.
 */
#include "platform/framework/entities/entity_manager.h"

#include "core/file.h"
#include "support/client/framework_run.h"
#include "support/expectations.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using testing::ElementsAre;

/// Runs its user data, if that is a `Script`, when it is shown.
struct Puppet : EntityLogic {
    using Script = std::function<void(Puppet&)>;

    void OnInit(const std::any&) override { ++Inits; }
    void OnShow(const std::any& userData) override {
        // The pointer form of the cast gives null for user data of another type, or none, where
        // the reference form would throw.
        if (const auto* script = std::any_cast<Script>(&userData)) (*script)(*this);
    }
    void OnUpdate(const FrameTime&) override {
        ++Updates;
        if (EachFrame) EachFrame(*this);
    }
    void OnHide() override { ++Hides; }

    Script EachFrame;
    int Inits = 0;
    int Updates = 0;
    int Hides = 0;
};

struct Entities : testing::Test {
    Entities() {
        WriteFile(Content / "ship.prefab", R"({"Children": [{"Name": "mount"}]})");
        WriteFile(Content / "notes.txt", "");
        Run.Framework.Start();
    }

    // Typed as `Puppet::Script`, since the cast in `OnShow` matches that exact type and would miss
    // a bare lambda.
    void Show(int32_t id, Puppet::Script onShow = [](Puppet&) {}) {
        Manager.ShowEntity<Puppet>(id, "ship.prefab", "Ships", onShow);
    }
    Puppet* Shown(int32_t id) { return static_cast<Puppet*>(Manager.GetEntity(id)); }
    ObjectPool& Pool() { return *Run.Get<ObjectPools>().GetPool("Entity Instance Pool (Ships)"); }

    // Declared before `Run`, which is given its path, and so removed only after the run has ended.
    TemporaryFolder Content;
    FrameworkRun Run{{.Resources = {.PackageFolder = Content.Path}}};
    EntityManager& Manager = Run.Get<EntityManager>();
    EntityGroup& Ships = Manager.AddGroup("Ships");
    EventLog<EntityShownEvent> Successes{Run};
    EventLog<EntityShowFailedEvent> Failures{Run};
};

TEST_F(Entities, LoadOnALaterFrameAndComeFromThePoolAtOnce) {
    Show(1);
    EXPECT_TRUE(Manager.IsLoadingEntity(1));
    EXPECT_FALSE(Manager.HasEntity(1));
    EXPECT_ERROR(Show(1), InvalidOperationError, "already");
    Run.RunFrames(1);
    Puppet* const first = Shown(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode().Parent(), &Ships.Root);

    Manager.HideEntity(1);
    EXPECT_FALSE(first->GetNode().IsActive());
    EXPECT_EQ(Ships.EntityCount(), 0);
    Run.RunFrames(1);

    Show(2);
    ASSERT_EQ(Shown(2), first);
    EXPECT_TRUE(first->GetNode().IsActive());
    EXPECT_EQ(first->Inits, 1);
    // The pooled instance is there at once, but its event is queued: the count stays 1 until the
    // next frame.
    EXPECT_EQ(Successes.size(), 1u);
    Run.RunFrames(1);
    EXPECT_EQ(Successes.size(), 2u);
}

TEST_F(Entities, ThatHideThemselvesEachFillThePoolAndStillReportSuccess) {
    for (int32_t id : {-1, -2, -3}) Show(id, [this](Puppet& self) { Manager.HideEntity(self.Id()); });
    Run.RunFrames(1);
    EXPECT_EQ(Successes.size(), 3u);
    EXPECT_EQ(Pool().UnusedCount(), 3);

    // Unused instances stay below the group's root until the pool releases them.
    Pool().ReleaseAllUnused();
    EXPECT_TRUE(Ships.Root.Children().empty());
}

TEST_F(Entities, HidingCancelsALoadEvenWhenTheIdIsShownAgain) {
    Show(1, [](Puppet&) { FAIL(); });
    Show(2, [](Puppet&) { FAIL(); });
    // Both ways of hiding must cancel a pending load. Id 1 is then asked for anew, and the
    // cancelled load must not answer in its place, or its script would fail the test.
    Manager.HideEntity(1);
    Manager.HideAllEntities();
    Show(1);
    Run.RunFrames(2);
    EXPECT_EQ(Successes.size(), 1u);
    EXPECT_EQ(Ships.Root.Children().size(), 1u);
}

TEST_F(Entities, ThatCannotBeShownReportFailureAndLeaveNothing) {
    const LogCapture log;
    Manager.ShowEntity<Puppet>(1, "absent.prefab", "Ships");
    Manager.ShowEntity<Puppet>(2, "notes.txt", "Ships");
    Show(3, [](Puppet&) { throw DataError("no such bone"); });
    Run.RunFrames(1);

    ASSERT_EQ(Failures.size(), 3u);
    EXPECT_EQ(Failures[2].ErrorMessage, "no such bone");
    EXPECT_TRUE(Successes.empty());
    EXPECT_FALSE(Manager.IsLoadingEntity(1) || Manager.HasEntity(3));
    EXPECT_TRUE(Ships.Root.Children().empty());
}

TEST_F(Entities, MayHideOneAnotherDuringTheUpdate) {
    for (int32_t id : {1, 2, 3}) Show(id);
    Run.RunFrames(1);
    const Puppet* const victim = Shown(2);
    // Entity 1 hides itself and entity 2 before 2 has had its turn, so the victim keeps the one
    // update of the first frame while entity 3 reaches two.
    Shown(1)->EachFrame = [this](Puppet&) {
        Manager.HideEntity(1);
        Manager.HideEntity(2);
    };
    Run.RunFrames(1);

    EXPECT_EQ(victim->Updates, 1);
    EXPECT_EQ(victim->Hides, 1);
    EXPECT_EQ(Shown(3)->Updates, 2);
    EXPECT_THAT(Manager.GetEntities("Ships"), ElementsAre(Shown(3)));
}

TEST_F(Entities, GoWithTheEntityTheyAreAttachedTo) {
    Show(1);
    Show(2);
    Run.RunFrames(1);
    const Node& rider = Shown(2)->GetNode();
    Manager.AttachEntity(2, 1, "mount");
    EXPECT_EQ(rider.Parent()->Name, "mount");
    EXPECT_ERROR(Manager.AttachEntity(1, 2, ""), InvalidOperationError, "below itself");

    // Hiding the parent hides the rider too, and its node goes back to the group's root instead of
    // staying below the mount.
    Manager.HideEntity(1);
    EXPECT_FALSE(Manager.HasEntity(2));
    EXPECT_EQ(rider.Parent(), &Ships.Root);
}

}  // namespace
}  // namespace tavro
