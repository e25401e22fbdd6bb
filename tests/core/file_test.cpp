#include "core/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/error.h"
#include "core/gzip.h"
#include "support/expectations.h"
#include "support/test_files.h"

namespace tavro {
namespace {

TEST(File, IsReplacedWholeAndItsFolderMade) {
    const TemporaryFolder folder;
    WriteFile(folder / "a/b.bin", "a longer text");
    WriteFile(folder / "a/b.bin", std::string("x\0y", 3));
    EXPECT_EQ(ReadFile(folder / "a/b.bin"), std::string("x\0y", 3));
}

TEST(File, AFailureNamesTheFileAndLeavesNothingBehind) {
    const TemporaryFolder folder;
    WriteFile(folder / "taken/file", "kept");
    EXPECT_ERROR(WriteFile(folder / "taken", "over a folder"), IoError, "taken");
    EXPECT_ERROR(ReadFile(folder / "taken"), IoError, "taken");
    EXPECT_ERROR(ReadFile(folder / "absent"), IoError, "absent");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 1);
}

TEST(File, StandsOnlyInPlaceOfARegularFile) {
    const TemporaryFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_ERROR(WriteFile(folder / "pipe", "bytes"), IoError, "is a named pipe, not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
    std::filesystem::create_directory(folder / "folder");
    EXPECT_ERROR(WriteFile(folder / "folder", "bytes"), IoError, "is a folder, not a regular file");

    WriteFile(folder / "file", "old");
    std::filesystem::create_symlink("file", folder / "link");
    WriteFile(folder / "link", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
    EXPECT_EQ(ReadFile(folder / "file"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 4);
}

TEST(File, WritesNothingThroughALinkPlantedAtItsTemporaryName) {
    const TemporaryFolder folder;
    WriteFile(folder / "victim", "untouched");
    std::filesystem::create_symlink(folder / "victim", Format("{0}.{1}.tmp", folder / "out", getpid()));

    WriteFile(folder / "out", "bytes");
    EXPECT_EQ(ReadFile(folder / "victim"), "untouched");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "out"));
    EXPECT_EQ(ReadFile(folder / "out"), "bytes");
}

TEST(Gzip, RoundTripsAndRefusesDamage) {
    const std::string bytes(100'000, 'z');
    const std::string packed = Gzip(bytes);
    EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
    EXPECT_EQ(Gunzip(packed), bytes);
    EXPECT_EQ(Gunzip(Gzip("")), "");

    std::string wrongChecksum = packed;
    wrongChecksum[packed.size() - 5] ^= 1;
    for (const std::string& bad : {wrongChecksum, packed.substr(0, packed.size() - 1), packed + "x", std::string()}) {
        EXPECT_ERROR(Gunzip(bad), DataError, "not a valid gzip stream");
    }
    EXPECT_ERROR(Gunzip(packed, 99'999), DataError, "more than 99999 bytes");
}

}  // namespace
}  // namespace tavro
