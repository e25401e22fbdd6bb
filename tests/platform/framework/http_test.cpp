/*
 * Sends real requests to a local server through `WebClient` and `Downloader`, and checks what
 * arrives on both sides. Requests are only queued by the call; the tests then run frames until the
 * expected number of success and failure events has been logged. The download tests are mostly
 * about the disk: which names are accepted, that an existing file survives a failed download, and
 * that nothing is written outside the download folder. The last test covers the URI helpers alone.
 */
#include "core/file.h"
#include "platform/framework/network/downloader.h"
#include "platform/framework/network/web_client.h"
#include "support/client/framework_run.h"
#include "support/client/http_server.h"
#include "support/client/tcp_peer.h"
#include "support/expectations.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using Delivery = HttpServer::Delivery;

struct Web : testing::Test {
    HttpServer Server;
    TemporaryFolder Folder;
    // Declared after the server and the folder, so it is destroyed before them and no request
    // outlives what it uses.
    FrameworkRun Run;
    WebClient& Client = Run.Get<WebClient>();
    EventLog<WebRequestSucceededEvent> Successes{Run};
    EventLog<WebRequestFailedEvent> Failures{Run};
};

TEST_F(Web, SendsGetsFormsAndRawPostsInTurn) {
    // The `s` suffix keeps the zero byte; a plain literal would end at it and lose the b.
    Server.Serve("page", {.Body = "a\0b"s});
    WebForm form;
    form.AddField("z", "1 & 2=勇");
    form.AddField("empty", "");
    // With a single agent the requests go out one after another, which makes the order checked
    // below certain.
    Client.TotalAgentCount = 1;
    const int32_t serialId = Client.Get(Server.Uri("page"), 42);
    Client.PostForm(Server.Uri("page"), form);
    Client.PostData(Server.Uri("page"), "\0\1"s);

    ASSERT_TRUE(Run.RunUntil([&] { return Successes.size() + Failures.size() == 3; }));
    ASSERT_TRUE(Failures.empty());
    EXPECT_EQ(Successes[0].SerialId, serialId);
    EXPECT_EQ(Successes[0].ResponseBytes, "a\0b"s);
    EXPECT_EQ(std::any_cast<int>(Successes[0].UserData), 42);
    // Each reserved character of the form is escaped: the space as %20, & as %26, = as %3D, and 勇
    // as its three UTF-8 bytes. A field without a value still sends its name and the equals sign.
    EXPECT_THAT(Server.Requests(), ElementsAre(FieldsAre("GET", "page", "", ""),
                                               FieldsAre("POST", "page", "application/x-www-form-urlencoded",
                                                         "z=1%20%26%202%3D%E5%8B%87&empty="),
                                               FieldsAre("POST", "page", "application/octet-stream", "\0\1"s)));
}

TEST_F(Web, FailsOnAnythingButAWholeAnswerOverHttp) {
    // The file exists and can be read, so a failure below means that the client refused the
    // scheme, not that there was nothing to find.
    WriteFile(Folder / "secret", "secret");
    const std::string localFile = "file://" + (Folder / "secret").string();
    Server.Serve("cut", {.Body = "0123456789", .Delivery = Delivery::CutShort});
    Server.Serve("sly", {.RedirectTo = localFile});
    // In turn: a missing page, a body shorter than announced, a redirect to a local file, that
    // file asked for directly, no address, and a port whose owner is gone before the first
    // request.
    const std::string uris[] = {
        Server.Uri("absent"),
        Server.Uri("cut"),
        Server.Uri("sly"),
        localFile,
        "",
        Format("http://127.0.0.1:{0}/", TcpPeer().Port()),
    };
    for (const std::string& uri : uris) Client.Get(uri);

    ASSERT_TRUE(Run.RunUntil([&] { return Successes.size() + Failures.size() == std::size(uris); }));
    EXPECT_TRUE(Successes.empty());
    EXPECT_THAT(Failures, testing::Contains(testing::Field(&WebRequestFailedEvent::ErrorMessage, HasSubstr("404"))));
}

TEST_F(Web, GivesUpOnASilentServer) {
    // Kept in a variable so that the port stays open for the whole test. With the peer gone the
    // connection would be refused, and the timeout would not be tried.
    const TcpPeer silent;
    Client.Timeout = 1;
    Client.Get(Format("http://127.0.0.1:{0}/", silent.Port()));
    EXPECT_TRUE(Run.RunUntil([&] { return !Failures.empty(); }));
}

TEST_F(Web, DownloadReplacesAFileOnlyWhenWhole) {
    EventLog<DownloadSucceededEvent> successes(Run);
    EventLog<DownloadFailedEvent> failures(Run);
    const std::string content(3 << 20, 'n');
    Run.Get<Downloader>().Folder = Folder.Path;
    const std::string path = Folder / "file";
    WriteFile(path, "old");
    Server.Serve("cut", {.Body = content, .Delivery = Delivery::CutShort});
    Server.Serve("whole", {.Body = content});

    Run.Get<Downloader>().AddDownload(path, Server.Uri("cut"));
    // Must fail although the server answers in full, since `file` is a plain file and cannot hold
    // another.
    Run.Get<Downloader>().AddDownload(path + "/below", Server.Uri("whole"));
    ASSERT_TRUE(Run.RunUntil([&] { return failures.size() == 2; }));
    EXPECT_EQ(ReadFile(path, MostTestFileBytes), "old");
    // One entry is left, the old file, so the failed downloads have removed their temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path), {}), 1);

    Run.Get<Downloader>().AddDownload(path, Server.Uri("whole"));
    ASSERT_TRUE(Run.RunUntil([&] { return !successes.empty(); }));
    EXPECT_EQ(successes[0].CurrentLength, 3 << 20);
    // Compared as a bool, so a mismatch does not print megabytes of text.
    EXPECT_TRUE(ReadFile(path, MostTestFileBytes) == content);
}

TEST_F(Web, DownloadWritesNothingThroughALinkPlantedAtItsTemporaryName) {
    EventLog<DownloadSucceededEvent> successes(Run);
    Run.Get<Downloader>().Folder = Folder.Path;
    WriteFile(Folder / "victim", "untouched");
    Server.Serve("page", {.Body = "text"});

    // The temporary name contains the id, for example `file.1.download` for id 1, so the link can
    // only be placed once the download has been asked for. No frame has run in between.
    const int32_t id = Run.Get<Downloader>().AddDownload("file", Server.Uri("page"));
    std::filesystem::create_symlink(Folder / "victim", Format("{0}.{1}.download", Folder / "file", id));
    ASSERT_TRUE(Run.RunUntil([&] { return !successes.empty(); }));
    EXPECT_EQ(ReadFile(Folder / "victim", MostTestFileBytes), "untouched");
    // A link that was merely moved into place would still be one here.
    EXPECT_FALSE(std::filesystem::is_symlink(Folder / "file"));
    EXPECT_EQ(ReadFile(Folder / "file", MostTestFileBytes), "text");
}

TEST_F(Web, DownloadsOnlyIntoItsOwnFolder) {
    EventLog<DownloadSucceededEvent> successes(Run);
    EventLog<DownloadFailedEvent> failures(Run);
    Server.Serve("page", {.Body = "text"});
    Downloader& downloads = Run.Get<Downloader>();
    // Named with dot steps, which an absolute path inside it need not repeat.
    downloads.Folder = Folder / "x/.././home/.";
    const std::string outside = Folder / "outside";
    const std::string home = Folder / "home";
    // A link that someone has planted inside, to a folder outside.
    std::filesystem::create_directories(Folder / "elsewhere");
    std::filesystem::create_directories(home);
    std::filesystem::create_directory_symlink(Folder / "elsewhere", home + "/link");
    // In turn: an absolute path outside, the folder itself, three ways of climbing out, an empty
    // step, backslashes, and a path that looks harmless but leads out through the link.
    for (const std::string& path : {outside, home, home + "/../outside", "../outside"s, "a/../../outside"s, "a//b"s,
                                    "a\\..\\b"s, "link/outside"s}) {
        downloads.AddDownload(path, Server.Uri("page"));
    }
    // Both accepted names have a folder that does not exist yet and has to be created.
    downloads.AddDownload("a/inside", Server.Uri("page"));
    downloads.AddDownload(Folder / "home/b/inside", Server.Uri("page"));

    ASSERT_TRUE(Run.RunUntil([&] { return successes.size() + failures.size() == 10; }));
    ASSERT_EQ(failures.size(), 8u);
    for (const DownloadFailedEvent& failure : failures) {
        EXPECT_THAT(failure.ErrorMessage, HasSubstr("cannot be the name of a download"));
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_empty(Folder / "elsewhere"));
    EXPECT_EQ(ReadFile(Folder / "home/a/inside", MostTestFileBytes), "text");
    EXPECT_EQ(ReadFile(Folder / "home/b/inside", MostTestFileBytes), "text");
    // Only the two accepted downloads reached the server; the eight others were refused before any
    // request was sent.
    EXPECT_EQ(Server.Requests().size(), 2u);

    // Without a folder there is nothing to measure a name against, so even a plain one is refused.
    downloads.Folder.clear();
    downloads.AddDownload("c", Server.Uri("page"));
    ASSERT_TRUE(Run.RunUntil([&] { return failures.size() == 9; }));
    EXPECT_THAT(failures[8].ErrorMessage, HasSubstr("no folder to download"));
}

TEST(Uri, EscapesUnescapesAndJoins) {
    EXPECT_EQ(EscapeUriData("aZ9-._~ /+"), "aZ9-._~%20%2F%2B");
    // Hex digits may be lower case, a plus stays a plus, and %00 gives a real zero byte. The
    // malformed %zz and the cut-off %4 stay as they are.
    EXPECT_EQ(UnescapeUriData("%e5%8B%87+%00%zz%4"), "勇+\0%zz%4"s);
    // The two slashes at the seam become one, and the backslash becomes a slash.
    EXPECT_EQ(JoinUri("http://host/a/", "/b\\c"), "http://host/a/b/c");
    EXPECT_EQ(JoinUri("http://host", "b"), "http://host/b");
}

}  // namespace
}  // namespace tavro
