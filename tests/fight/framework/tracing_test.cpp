/*
 * Checks the order of the world's systems and the two tools for comparing fights: the state hashes
 * sent to the server and the text dump of a traced fight. Hashes are computed per tick and
 * uploaded in batches, and the dump is written when the fight is destroyed. Both depend on tracing
 * being switched on, so most fights here set TraceLog before the start, which is when the world
 * creates its systems.
 */
#include "core/file.h"
#include "fight/framework/simulator_helpers.h"
#include "fight/systems/level_system.h"
#include "support/test_fight.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

TEST(World, RunsItsSystemsInTheFixedOrder) {
    // Tracing and replay mode are both set to get the longest list. The order is the order of
    // execution, and the trace system comes last so that it sees what the others did in the tick.
    TestFight fight;
    fight.Tuning.TraceLog = true;
    fight.Settings.FightMode = FightMode::Replay;
    fight.Start();

    std::vector<std::string_view> names;
    for (const BaseSystem* system : fight.World().GetAllSystem()) names.push_back(system->ClassName());
    EXPECT_THAT(names, ElementsAre("DataSystem", "CollisionSystem", "LevelSystem", "BackgroundSystem", "SkillSystem",
                                   "HeroSystem", "EnemySystem", "PropSystem", "BulletSystem", "ProcedureSystem",
                                   "CameraSystem", "AutoFightSystem", "TraceLogSystem"));
}

TEST(World, SkipsADisabledSystem) {
    TestFight fight;
    fight.Start();
    fight.Step();
    fight.World().LevelSystem->Enable = false;
    fight.Step();

    EXPECT_EQ(fight.World().Tick, 2);
    // The position is still that of the first tick, while the world's tick went on to 2.
    EXPECT_EQ(fight.World().LevelSystem->WorldPos, LFloat(21));  // One tick of 0.03 s at 700 units a second.
}

TEST(StateHash, WeighsEachServiceByThePrimeAfterItsOwnTerms) {
    TestFight fight;
    fight.Load();
    const HashHelper helper(*fight.Services, fight.World(), fight.Services->GetService<INetworkService>());

    // Primes are handed out in a running order, and a service's sum is multiplied by the next one
    // after its own terms. Adding a term or moving a service therefore shifts the primes of all
    // that follow, and these products change.
    const int32_t seed = 1 * 2 * 3;
    const int32_t nextId = 1 * 11 * 13;
    const int32_t emptyStore = 1 * 17;
    EXPECT_EQ(helper.CalcHash(false), seed + nextId + emptyStore);
}

TEST(StateHash, UploadsEachTickOnceAndFillsGapsWithZero) {
    // Stands in for the network and keeps the hash lists it is given, so the test can tell an
    // upload that was skipped from one that was empty.
    struct Uplink : PureNetworkService {
        void SendHashCodes(int32_t, const std::vector<int32_t>& hashCodes, int32_t, int32_t) override {
            Uploads.push_back(hashCodes);
        }
        std::vector<std::vector<int32_t>> Uploads;
    } uplink;
    ServiceContainer services;
    WorldSystem world;
    HashHelper helper(services, world, uplink);

    helper.SetHash(0, 10);
    helper.SetHash(1, 11);
    helper.CheckAndSendHashCodes();
    // Tick 1 has already been uploaded, so the new value is ignored and the next check sends
    // nothing.
    helper.SetHash(1, 99);
    helper.CheckAndSendHashCodes();
    // Ticks 2 and 3 were never set. They go out as zeros, so that a hash's position in the list
    // still gives its tick.
    helper.SetHash(4, 14);
    helper.CheckAndSendHashCodes();
    EXPECT_THAT(uplink.Uploads, ElementsAre(ElementsAre(10, 11), ElementsAre(0, 0, 14)));
}

TEST(StateDump, HoldsEveryTickOfATracedFight) {
    const TemporaryFolder folder;
    TestFight fight;
    fight.AddPlayer();
    fight.Tuning.TraceLog = true;
    fight.Settings.LocalPlayerId = 1;
    fight.Simulator().DumpFolder = folder / "dumps";
    fight.Start();
    // One system fewer than in the traced replay above, as this fight is not in replay mode.
    EXPECT_THAT(fight.World().GetAllSystem(), SizeIs(12));
    fight.Step(2);
    fight.Simulator().Trace("between ticks", true, false);
    // Destroying the fight writes the dump, so the file can be read only after this. Its name ends
    // in the local player's id, here 1.
    fight.Logic.DoDestroy();

    const std::string dump = ReadFile(folder / "dumps/All_1.txt", MostTestFileBytes);
    EXPECT_THAT(dump, StartsWith("Tick : 0--------------------\n"
                                 "TavroClient.RandomService --------------------\n\trandSeed:"));
    EXPECT_THAT(dump, HasSubstr("TavroClient.GameStateService --------------------\n\tGetGamePlayers Count:2\n["));
    EXPECT_THAT(dump, HasSubstr("\n\nTick : 1--------------------\n"));
    // The last line carries the hash that the fight ended with, so the dump reaches the end of the
    // last tick.
    EXPECT_TRUE(dump.ends_with(Format("svc AutoFightSystem hashCode{0}\n\n", fight.Store().Hash)));
    EXPECT_THAT(dump, Not(HasSubstr("between ticks")));
}

TEST(StateDump, IsNotWrittenWithoutTracing) {
    const TemporaryFolder folder;
    TestFight fight;
    fight.Simulator().DumpFolder = folder.Path;
    fight.Start();
    fight.Step();
    fight.Logic.DoDestroy();

    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
    // Without tracing no hash is computed either, and the stored one keeps its initial 0.
    EXPECT_EQ(fight.Store().Hash, 0);
}

TEST(StateDump, AFailedWriteIsReportedAfterTheTeardown) {
    // Takes the place of the audio service, the last in the container, so its destruction shows
    // that the teardown got through to the end.
    struct LastService : PureAudioService {
        void DoDestroy() override { IsDestroyed = true; }
        bool IsDestroyed = false;
    };
    const auto lastService = std::make_shared<LastService>();
    const TemporaryFolder folder;
    WriteFile(folder / "file", "");

    TestFight fight;
    fight.Services->RegisterService(lastService);
    fight.Tuning.TraceLog = true;
    // The parent of this path is a file, so the folder cannot be created and the write has to
    // fail.
    fight.Simulator().DumpFolder = folder / "file/dumps";
    fight.Start();

    // The error must reach the caller, but only after the systems and services are gone, as the
    // next two checks show.
    EXPECT_THROW(fight.Logic.DoDestroy(), IoError);
    EXPECT_THAT(fight.World().GetAllSystem(), SizeIs(0));
    EXPECT_TRUE(lastService->IsDestroyed);
}

}  // namespace
}  // namespace tavro
