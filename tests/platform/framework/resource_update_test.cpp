/*
 * Plays through the life of a game that updates its files from a server: launch, fetch the signed
 * version list, check what is on disk, update a group, read. `Publish` puts a version on the
 * server, and `Launch` starts a new run over the same cache folder, which is how the tests imitate
 * closing and reopening the game. The helpers turn each callback into a return value by running
 * frames until it has come. The tests then break one thing at a time, such as the key, the list, a
 * reply, the cache or the moment of stopping, and check which version can still be read.
 */
#include "core/file.h"
#include "core/gzip.h"
#include "core/text.h"
#include "platform/engine/assets/prefab.h"
#include "platform/framework/resources/publisher.h"
#include "platform/framework/resources/resource_events.h"
#include "platform/framework/resources/resource_manager.h"
#include "support/client/framework_run.h"
#include "support/client/http_server.h"
#include "support/expectations.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Delivery = HttpServer::Delivery;

/// Where a server offers the file with this content.
std::string PathOf(std::string_view content) {
    // The path depends on the content alone, so a test can replace the server's reply for exactly
    // one version of a file.
    ResourceEntry entry;
    entry.Sha256 = Sha256Hex(content);
    return entry.RemotePath();
}

/// A game that shipped with "script v0", a server to publish newer content on, and the steps of a start-up.
struct Updating : testing::Test {
    Updating() {
        WriteFile(Folder / "package/script", "script v0");
        WriteFile(Folder / "package/logo", "logo");
        // The logo is the same as in the package and the script is newer, so exactly one file
        // needs fetching.
        Publish({{"script", "script v1"}, {"logo", "logo"}});
    }

    void Publish(const std::map<std::string, std::string>& files, const PublishOptions& options = {}) {
        // Files from earlier calls stay in the content folder and are published again, unless the
        // new call overwrites them.
        for (const auto& [name, bytes] : files) WriteFile(Folder / "content" / name, bytes);
        Published = PublishResources(Folder / "content", Key, options);
        Server.ServeFiles(Published.Files);
    }

    void Launch() {
        // Destroys the previous run before it makes the next. The settings are read here, so a
        // change to them counts from the next launch on.
        Run.emplace(FrameworkSettings{.Resources = Settings});
        Resources().InitManager();
        Resources().UpdatePrefixUri = Server.Uri();
    }

    ResourceManager& Resources() { return Run->Get<ResourceManager>(); }

    template <class T>
    T Await(const std::optional<T>& result) {
        // The result is taken by reference because the callback fills it while the frames run. If
        // none comes, `value` throws, which ends the test instead of going on with a made-up
        // answer.
        EXPECT_TRUE(Run->RunUntil([&] { return result.has_value(); }));
        return result.value();
    }

    /// Answers the error, or an empty text. One that trying again cannot mend starts with "untrusted: ".
    std::string FetchList() {
        std::optional<std::string> error;
        Resources().UpdateVersionList(
            Published.Version, Published.ListDigest,
            {.Success = [&](auto&) { error = ""; },
             .Failure = [&](auto&, const std::string& message) { error = message; },
             .Untrusted = [&](auto&, const std::string& message) { error = "untrusted: " + message; }});
        return Await(error);
    }

    void Check() {
        std::optional<bool> isDone;
        Resources().CheckResources([&] { isDone = true; });
        Await(isDone);
    }

    void LaunchAndCheck() {
        Launch();
        // Fetches the list only when the installed one is of another version, as a game would at
        // its start. The order matters: the check compares the disk with the list that is in place
        // by then.
        ASSERT_EQ(Resources().NeedsVersionList(Published.Version) ? FetchList() : "", "");
        Check();
    }

    bool UpdateGroup(const std::string& group = "Base") {
        std::optional<bool> result;
        // The result arrives once for the whole group, after the retries of its files.
        Resources().UpdateResources(group, [&](auto&, bool succeeded) { result = succeeded; });
        return Await(result);
    }

    /// The file's bytes, or the status of the failure.
    std::string Read(const std::string& name) {
        std::optional<std::string> result;
        Resources().LoadBinary(
            name, [&](const std::string& bytes) { result = bytes; },
            [&](const LoadFailure& failure) { result = ToText(failure.Status); });
        return Await(result);
    }

    LogCapture Logged;
    TemporaryFolder Folder;
    HttpServer Server;
    // Must stand before `Settings`, which copies the public half while the members are being set
    // up.
    SigningKey Key = SigningKey::Generate();
    PublishedResources Published;
    ResourceSettings Settings{.Mode = ResourceMode::Updatable,
                              .PackageFolder = Folder / "package",
                              .CacheFolder = Folder / "cache",
                              .PublicKey = Key.PublicKey,
                              .RetryCount = 2,
                              .RetryDelay = 0};
    // Last, so that it is destroyed first, while the server, the folders and the log are still
    // there.
    std::optional<FrameworkRun> Run;
};

TEST_F(Updating, FetchesOnlyWhatChangedAndKeepsItForTheNextStart) {
    LaunchAndCheck();
    const std::vector<ResourceGroup> groups = Resources().GetResourceGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].TotalCount, 2);
    // The logo counts as ready without a download, because the copy in the package matches the
    // list.
    EXPECT_EQ(groups[0].ReadyCount, 1);
    EXPECT_EQ(groups[0].TotalZipLength - groups[0].ReadyZipLength, std::ssize(Gzip("script v1")));
    // The package still holds v0, but once the newer list is in place the old bytes are not passed
    // off as the current ones.
    EXPECT_EQ(Read("script"), "NotReady");

    const EventLog<ResourceUpdateSucceededEvent> successes(*Run);
    ASSERT_TRUE(UpdateGroup());
    EXPECT_THAT(successes, ElementsAre(testing::Field(&ResourceUpdateSucceededEvent::Name, "script")));
    EXPECT_EQ(Read("script"), "script v1");

    LaunchAndCheck();
    EXPECT_EQ(Resources().InternalResourceVersion(), Published.Version);
    EXPECT_EQ(Read("script"), "script v1");
    EXPECT_EQ(Read("logo"), "logo");
    // One request for the list and one for the script. The second launch needed neither.
    EXPECT_EQ(Server.Requests().size(), 2u);
}

TEST_F(Updating, RefusesAListThatIsNotTheSignedOneItAskedFor) {
    const auto expectRefusal = [&](std::string_view reason) {
        Launch();
        const std::string error = FetchList();
        EXPECT_THAT(error, HasSubstr(reason));
        // Whether trying again could help is part of the answer, so the prefix must be there
        // exactly when it is expected.
        EXPECT_EQ(error.starts_with("untrusted: "), reason.starts_with("untrusted: ")) << error;
        Check();
        // A refused list changes nothing: the game goes on with what it shipped with.
        EXPECT_EQ(Read("script"), "script v0");
    };

    Settings.PublicKey = SigningKey::Generate().PublicKey;
    expectRefusal("untrusted: the signature does not match");
    Settings.PublicKey = "";
    // A missing key is a fault of the settings and says nothing about the list, so it is not
    // reported as untrusted.
    expectRefusal("key is missing");
    Settings.PublicKey = Key.PublicKey;

    const std::string list = Published.Files.at(VersionList::RemotePath(Published.Version));
    // One byte short, so it no longer fits the announced digest.
    Server.Serve(VersionList::RemotePath(Published.Version), {.Body = list.substr(1)});
    expectRefusal("announced length and hash");
    // The genuine list under another number. Length, hash and signature all fit, so only the
    // version written inside gives it away.
    Published.Version = 5;
    Server.Serve(VersionList::RemotePath(5), {.Body = list});
    expectRefusal("not 5");

    // Unpacked only as far as the announced length.
    const std::string bomb = Gzip(std::string(size_t{8} << 20, ' '));
    // The packed length and hash are made to fit, so the data gets as far as unpacking. The
    // announced unpacked length is still that of the real list, far below 8 MiB, and has to stop
    // it there.
    Published.ListDigest.ZipLength = static_cast<int32_t>(bomb.size());
    Published.ListDigest.ZipHashCode = VersionListDigest::HashCodeOf(bomb);
    Server.Serve(VersionList::RemotePath(5), {.Body = bomb});
    expectRefusal(Format("holds more than {0} bytes", Published.ListDigest.Length));
}

TEST_F(Updating, RefusesEvenASignedListThatReachesOutOfItsFolders) {
    const ResourceEntry sound{.Name = "a/b", .Group = "", .Length = 1, .ZipLength = 1, .Sha256 = Sha256Hex("x")};
    VersionList list{.Version = 1, .Files = {sound}};
    // The unchanged list opens, so each refusal below is due to the single field that was altered.
    EXPECT_NO_THROW(VersionList::Open(list.Seal(Key), Key.PublicKey));

    list.Files[0].Name = "a/../../b";
    EXPECT_ERROR(VersionList::Open(list.Seal(Key), Key.PublicKey), DataError, "invalid");
    list.Files[0] = sound;
    // Three characters replace three, so the hash keeps its length and a check of the length alone
    // would let it through.
    list.Files[0].Sha256.replace(0, 3, "../");
    EXPECT_ERROR(VersionList::Open(list.Seal(Key), Key.PublicKey), DataError, "invalid");
}

TEST_F(Updating, KeepsTheNewerListWhenAnOlderOneIsServed) {
    Publish({{"script", "script v1"}}, {.Serial = 1});
    const PublishedResources older = Published;
    Publish({{"script", "script v2"}}, {.Serial = 2});
    const PublishedResources newer = Published;
    LaunchAndCheck();
    ASSERT_TRUE(UpdateGroup());

    // The older list is signed and complete, and its version differs from the installed one, so it
    // is fetched. Only its serial, 1 against the installed 2, speaks against it.
    Published = older;
    Launch();
    ASSERT_TRUE(Resources().NeedsVersionList(older.Version));
    EXPECT_THAT(FetchList(), HasSubstr("older than the one installed: serial 1, not 2 or later"));
    Check();
    EXPECT_EQ(Resources().InternalResourceVersion(), newer.Version);
    EXPECT_EQ(Read("script"), "script v2");

    // A higher serial is still accepted after the refusal.
    Publish({{"script", "script v3"}}, {.Serial = 3});
    LaunchAndCheck();
    ASSERT_TRUE(UpdateGroup());
    EXPECT_EQ(Read("script"), "script v3");
}

TEST_F(Updating, RetriesABadDownloadAndNeverUsesIt) {
    const std::string good = Gzip("script v1");
    // In turn: other content of the same unpacked length, a last byte missing, extra bytes after a
    // whole archive, and a connection that ends early.
    const HttpServer::Reply badReplies[] = {
        {.Body = Gzip("script v6")},
        {.Body = good.substr(0, good.size() - 1)},
        {.Body = good + "more"},
        {.Body = good, .Delivery = Delivery::CutShort},
    };
    LaunchAndCheck();
    for (const HttpServer::Reply& reply : badReplies) {
        const EventLog<ResourceUpdateStartedEvent> starts(*Run);
        const EventLog<ResourceUpdateFailedEvent> failures(*Run);
        Server.Serve(PathOf("script v1"), reply);

        EXPECT_FALSE(UpdateGroup());
        // The first try and two retries, as `RetryCount` is 2. The failures count the retries made
        // so far, so they say 0, 1 and 2.
        EXPECT_EQ(starts.size(), 3u);
        ASSERT_EQ(failures.size(), 3u);
        EXPECT_EQ(failures[1].RetryCount, 1);
        EXPECT_EQ(failures[2].RetryCount, failures[2].TotalRetryCount);
        EXPECT_EQ(Read("script"), "NotReady");
    }

    // Repairs the server on the first failure, so the retry that follows finds the good file.
    // Until then the last bad reply is still being served.
    const Subscription mending = Run->Get<EventBus>().Subscribe<ResourceUpdateFailedEvent>(
        [&](auto&) { Server.Serve(PathOf("script v1"), {.Body = good}); });
    EXPECT_TRUE(UpdateGroup());
}

TEST_F(Updating, FetchesOnceAFileThatAGroupAsksForWhileItIsBeingFetched) {
    Settings.Mode = ResourceMode::UpdatableWhilePlaying;
    LaunchAndCheck();
    const EventLog<ResourceUpdateStartedEvent> starts(*Run);
    std::optional<std::string> read;
    // The read starts the download, as files are fetched on demand in this mode.
    Resources().LoadBinary("script", [&](const std::string& bytes) { read = bytes; }, {});
    // No later frame has looked at the download, so it cannot have ended.
    ASSERT_TRUE(Run->RunUntil([&] { return !starts.empty(); }));

    // The group joins the download that is under way, so both callers are answered by a single
    // request.
    EXPECT_TRUE(UpdateGroup());
    EXPECT_EQ(Await(read), "script v1");
    EXPECT_EQ(Server.CountRequests(PathOf("script v1")), 1);
}

TEST_F(Updating, CanBeStoppedFromItsOwnFailureEvent) {
    Server.Serve(PathOf("script v1"), {.Body = "bad"});
    LaunchAndCheck();
    // Stops the update from inside the event that the update itself has fired, when a retry would
    // be next.
    const Subscription stopping =
        Run->Get<EventBus>().Subscribe<ResourceUpdateFailedEvent>([&](auto&) { Resources().StopUpdateResources(); });
    const EventLog<ResourceUpdateStartedEvent> starts(*Run);

    Resources().UpdateResources("Base", [](auto&, bool) { FAIL(); });
    ASSERT_TRUE(Run->RunUntil([&] { return !Resources().IsUpdatingGroup(); }));
    // Gives a retry that was not cancelled time to start, which the count below would show.
    Run->RunFrames(3);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(Updating, WhenCutOffLeavesTheOldVersionAndFinishesLater) {
    LaunchAndCheck();
    ASSERT_TRUE(UpdateGroup());
    const std::string oldScript = Resources().GetBinaryPath("script");

    Publish({{"script", "script v2"}, {"music", "music"}});
    // The music begins to arrive but does not finish, which holds the update halfway.
    Server.Serve(PathOf("music"), {.Body = Gzip("music"), .Delivery = Delivery::Stalled});
    LaunchAndCheck();
    const EventLog<ResourceUpdateSucceededEvent> successes(*Run);
    const EventLog<ResourceUpdateChangedEvent> progress(*Run);
    const auto isOfMusic = [](const auto& event) { return event.Name == "music"; };
    Resources().UpdateResources("Base", {});
    // Waits until the new script is whole and the music has begun. The success can only be the
    // script's, because the music is stalled.
    ASSERT_TRUE(Run->RunUntil([&] { return !successes.empty() && std::ranges::any_of(progress, isOfMusic); }));

    // Launched without fetching the list, like a start without a network. The half-fetched version
    // is not in force, so v1 must still be there and readable.
    Launch();
    Check();
    EXPECT_EQ(Read("script"), "script v1");

    // Puts the complete replies back, the stalled one included.
    Server.ServeFiles(Published.Files);
    LaunchAndCheck();
    ASSERT_TRUE(UpdateGroup());
    EXPECT_EQ(Read("script"), "script v2");
    // The script fetched before the cut was kept, so only the music had to be fetched again. The
    // file of the replaced version is gone once the update is whole.
    EXPECT_EQ(Server.CountRequests(PathOf("script v2")), 1);
    EXPECT_FALSE(std::filesystem::exists(oldScript));
}

TEST_F(Updating, DoesNotTrustWhatLiesInTheCache) {
    LaunchAndCheck();
    ASSERT_TRUE(UpdateGroup());
    // As long as the real script, so the size does not give the change away.
    WriteFile(Resources().GetBinaryPath("script"), "script v6");
    EXPECT_EQ(Read("script"), "AssetError");

    // The check of a new launch finds the altered file, and the update fetches a good one.
    LaunchAndCheck();
    ASSERT_TRUE(UpdateGroup());
    EXPECT_EQ(Read("script"), "script v1");

    // Without a key the list in the cache cannot be verified, so the game falls back to the files
    // of its package.
    Settings.PublicKey = "";
    Launch();
    Check();
    EXPECT_EQ(Read("script"), "script v0");
}

TEST_F(Updating, WhilePlayingFetchesAnAssetAndWhatItRefersTo) {
    // The prefab names its image relative to itself, so the image is known to be needed only after
    // the prefab has arrived. With an empty group no file belongs to "Base".
    Publish({{"ship.prefab", R"({"Behaviours": [{"Type": "Sprite", "Image": "./ship.png"}]})"}, {"ship.png", "8x8"}},
            {.GroupOf = [](auto&) { return ""; }});
    // The script cannot be fetched at all, which must not disturb the loading of assets that do
    // not refer to it.
    Server.Serve(PathOf("script v1"), {.Body = "bad"});
    Settings.Mode = ResourceMode::UpdatableWhilePlaying;
    LaunchAndCheck();

    int loaded = 0;
    Resources().LoadAsset<Prefab>("ship.prefab", [&](auto) { ++loaded; });
    // Asked for twice in a row: both callers get an answer, yet the image is requested once.
    Resources().LoadAsset<Prefab>("ship.prefab", [&](auto) { ++loaded; });
    ASSERT_TRUE(Run->RunUntil([&] { return loaded == 2; }));
    EXPECT_EQ(Server.CountRequests(PathOf("8x8")), 1);
    EXPECT_EQ(Read("script"), "NotReady");
}

}  // namespace
}  // namespace tavro
