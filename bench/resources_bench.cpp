// Starting the update of a group, whose files a version list names.

#include <benchmark/benchmark.h>

#include "core/file.h"
#include "core/text.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/resources/signing.h"
#include "support/client/framework_run.h"
#include "support/test_files.h"

namespace tavro {
namespace {

/// A client whose installed list names `count` files of one group, none of them on this machine yet.
class ListOfMissingFiles {
public:
    // Writes the list into the cache folder once; each later launch reads it from there. It is
    // sealed with the key whose public half Launch passes in the settings, so the two must stay
    // the same.
    explicit ListOfMissingFiles(int32_t count) {
        VersionList list{.Version = 2, .Serial = 1, .Files = {}};
        for (int32_t i = 0; i < count; ++i) {
            list.Files.push_back({.Name = Format("Assets/GameMain/TavroRes/Image/picture{0}.png", i),
                                  .Group = "Base",
                                  .Length = 1,
                                  .ZipLength = 1,
                                  .Sha256 = Sha256Hex(ToText(i))});
        }
        WriteFile(m_Folder / "cache/version.list", list.Seal(m_Key));
    }

    /// The resources, checked and ready to update.
    ResourceManager& Launch() {
        // Emplacing destroys the run of the previous launch, so a reference returned earlier is
        // dead from here on.
        m_Run.emplace(FrameworkSettings{.Resources = {.Mode = ResourceMode::Updatable,
                                                      .PackageFolder = m_Folder / "package",
                                                      .CacheFolder = m_Folder / "cache",
                                                      .PublicKey = m_Key.PublicKey}});
        ResourceManager& resources = m_Run->Get<ResourceManager>();
        resources.InitManager();
        resources.UpdatePrefixUri = "http://127.0.0.1:9";  // Nothing is fetched within a measurement.
        bool isChecked = false;
        // The callback captures a local by reference, so this method waits for it before it
        // returns normally.
        resources.CheckResources([&] { isChecked = true; });
        if (!m_Run->RunUntil([&] { return isChecked; })) throw IoError("The check did not end.");
        return resources;
    }

private:
    // Declared ahead of the run, so that the run is destroyed first, while its folder still
    // exists.
    TemporaryFolder m_Folder;
    SigningKey m_Key = SigningKey::Generate();
    std::optional<FrameworkRun> m_Run;
};

void StartGroupUpdate(benchmark::State& state) {
    ListOfMissingFiles files(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        // Launching is left out of the time, yet done anew each iteration so that every update
        // starts from a freshly checked manager.
        state.PauseTiming();
        ResourceManager& resources = files.Launch();
        state.ResumeTiming();
        resources.UpdateResources("Base", {});
    }
    // Inverting the rate gives time per file: 5 iterations of 40,000 files in 100 ms make 0.5
    // microseconds each. Similar figures for both sizes mean the cost grows in proportion to the
    // list.
    state.counters["per file"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StartGroupUpdate)->Arg(5'000)->Arg(40'000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro
