/*
 * Loads assets and raw bytes from a small package folder, both in place and as a package that has
 * to be initialised first. The checks cover when a load answers, how long an asset is shared, and
 * which status a failure gives. Answers come through callbacks that run in a later frame, so each
 * test asks, runs frames, and then reads what its callbacks noted.
 */
#include "core/file.h"
#include "platform/engine/assets/prefab.h"
#include "platform/framework/resources/resource_manager.h"
#include "support/client/framework_run.h"
#include "support/expectations.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using namespace std::string_literals;

struct Loading : testing::Test {
    Loading() {
        WriteFile(Folder / "package/ship.prefab", "{}");
        WriteFile(Folder / "package/broken.prefab", "{");
        WriteFile(Folder / "package/notes.txt", "notes");
        // Lies next to the package and is a valid prefab, so only the check on names can keep it
        // from loading.
        WriteFile(Folder / "secret.prefab", "{}");
    }

    FrameworkSettings Settings(ResourceMode mode, const char* folder = "package") const {
        return {.Resources = {.Mode = mode, .PackageFolder = Folder / folder, .PackageVersion = 7}};
    }

    /// Why the name does not load as a prefab, if it does not.
    static std::optional<LoadStatus> FailureOf(FrameworkRun& run, const std::string& name) {
        // Stays empty on success, but also if no answer comes within the one frame that is run.
        // The callbacks write to this local variable, so they must not come later.
        std::optional<LoadStatus> status;
        run.Get<ResourceManager>().LoadAsset<Prefab>(
            name, [](auto) {}, [&](const LoadFailure& failure) { status = failure.Status; });
        run.RunFrames(1);
        return status;
    }

    TemporaryFolder Folder;
};

TEST_F(Loading, CompletesOnALaterFrameEvenWhenAskedEarlyInOne) {
    FrameworkRun run(Settings(ResourceMode::InPlace));
    std::string text;
    // Asks from inside the first frame. The load could be done within that same frame, but has to
    // wait for the second.
    run.Engine.Scheduler.NextFrame(
        [&] { run.Get<ResourceManager>().LoadBinary("notes.txt", [&](const std::string& bytes) { text = bytes; }); });
    run.RunFrames(1);
    EXPECT_EQ(text, "");
    run.RunFrames(1);
    EXPECT_EQ(text, "notes");
}

TEST_F(Loading, SharesAnAssetUntilItsLastHolderLetsGo) {
    FrameworkRun run(Settings(ResourceMode::InPlace));
    std::vector<std::shared_ptr<Prefab>> held;
    const auto hold = [&](std::shared_ptr<Prefab> prefab) { held.push_back(prefab); };
    run.Get<ResourceManager>().LoadAsset<Prefab>("ship.prefab", hold);
    run.Get<ResourceManager>().LoadAsset<Prefab>("ship.prefab", hold);
    run.RunFrames(1);

    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0], held[1]);
    const std::weak_ptr<Prefab> watched = held[0];
    // These were the only owners: the manager must not keep the asset alive by itself.
    held.clear();
    EXPECT_TRUE(watched.expired());
}

TEST_F(Loading, SaysWhyItFailedAndNeverLeavesTheFolder) {
    FrameworkRun run(Settings(ResourceMode::InPlace));
    // The first file has the right kind of name but broken content; the second is of a kind that
    // is not a prefab.
    EXPECT_EQ(FailureOf(run, "broken.prefab"), LoadStatus::AssetError);
    EXPECT_EQ(FailureOf(run, "notes.txt"), LoadStatus::TypeError);
    // The suffix on the last name keeps its zero byte. Cut off there, it would be `ship.prefab`,
    // which exists.
    for (const std::string& name : {"absent.prefab"s, ""s, "../secret.prefab"s, "..\\secret.prefab"s,
                                    (Folder / "secret.prefab").string(), "ship.prefab\0.prefab"s}) {
        EXPECT_EQ(FailureOf(run, name), LoadStatus::NotExist) << name;
        EXPECT_EQ(run.Get<ResourceManager>().GetBinaryPath(name), "") << name;
    }
}

TEST_F(Loading, FromAPackageWaitsForItsInitialisation) {
    for (const bool exists : {true, false}) {
        FrameworkRun run(Settings(ResourceMode::Package, exists ? "package" : "absent"));
        // Before initialisation the answer is the same whether the folder exists or not.
        EXPECT_EQ(FailureOf(run, "ship.prefab"), LoadStatus::NotReady);

        std::optional<std::string> error;
        run.Get<ResourceManager>().InitResources(1, [&](const std::string& message) { error = message; });
        // Not answered within the call. An answer with an empty message means success.
        EXPECT_FALSE(error);
        run.RunFrames(1);
        EXPECT_EQ(error.value().empty(), exists);
        EXPECT_EQ(FailureOf(run, "ship.prefab").has_value(), !exists);
        // The version comes from the settings, so it is known even where initialisation failed.
        EXPECT_EQ(run.Get<ResourceManager>().InternalResourceVersion(), 7);
    }
}

}  // namespace
}  // namespace tavro
