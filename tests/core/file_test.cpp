/*
 * Checks file access against real files in a temporary folder: whole replacement on writing,
 * bounded reading, tests for writability, names confined to a folder, and gzip. Many tests end by
 * counting the folder's entries, which shows that no temporary file or trial folder is left over.
 * They need a POSIX system, and those that read from /proc or /dev need Linux's.
 */
#include "core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/error.h"
#include "core/gzip.h"
#include "core/relative_path.h"
#include "support/expectations.h"
#include "support/heap_peak.h"
#include "support/test_files.h"

namespace tavro {
namespace {

TEST(File, IsReplacedWholeAndItsFolderMade) {
    const TemporaryFolder folder;
    WriteFile(folder / "a/b.bin", "a longer text");
    // Shorter than the first text, so a tail of that would show if the file were overwritten in
    // place. The length is given because the text contains a zero byte.
    WriteFile(folder / "a/b.bin", std::string("x\0y", 3));
    EXPECT_EQ(ReadFile(folder / "a/b.bin", 3), std::string("x\0y", 3));
}

TEST(File, AFailureNamesTheFileAndLeavesNothingBehind) {
    const TemporaryFolder folder;
    WriteFile(folder / "taken/file", "kept");
    EXPECT_ERROR(WriteFile(folder / "taken", "over a folder"), IoError, "taken");
    EXPECT_ERROR(ReadFile(folder / "taken", 100), IoError, "taken");
    EXPECT_ERROR(ReadFile(folder / "absent", 100), IoError, "absent");
    // The one entry is the folder "taken"; a temporary file left by the failed write would be a
    // second.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 1);
}

TEST(File, StandsOnlyInPlaceOfARegularFile) {
    const TemporaryFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_ERROR(WriteFile(folder / "pipe", "bytes"), IoError, "is a named pipe, not a regular file");
    // Renaming a finished file over the pipe would have succeeded and destroyed it, so its kind
    // has to be checked first.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
    std::filesystem::create_directory(folder / "folder");
    EXPECT_ERROR(WriteFile(folder / "folder", "bytes"), IoError, "is a folder, not a regular file");

    WriteFile(folder / "file", "old");
    std::filesystem::create_symlink("file", folder / "link");
    // Writing to a link replaces the file that it leads to and keeps the link itself.
    WriteFile(folder / "link", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
    EXPECT_EQ(ReadFile(folder / "file", 100), "new");
    // The pipe, the folder, the file and the link, with no temporary file beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 4);
}

TEST(File, WritesNothingThroughALinkPlantedAtItsTemporaryName) {
    const TemporaryFolder folder;
    WriteFile(folder / "victim", "untouched");
    // The temporary name is the target's path with the process id and ".tmp". Opening it without
    // care would follow this link and overwrite the victim.
    std::filesystem::create_symlink(folder / "victim", Format("{0}.{1}.tmp", folder / "out", getpid()));

    WriteFile(folder / "out", "bytes");
    EXPECT_EQ(ReadFile(folder / "victim", 100), "untouched");
    // Had the planted link been renamed into place, "out" would now be a link.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "out"));
    EXPECT_EQ(ReadFile(folder / "out", 100), "bytes");
}

TEST(File, IsReadOnlyWhenItIsARegularFileWithinItsSize) {
    const TemporaryFolder folder;
    WriteFile(folder / "file", "12345");
    EXPECT_EQ(ReadFile(folder / "file", 5), "12345");
    EXPECT_ERROR(ReadFile(folder / "file", 4), IoError, "it takes more than the 4 bytes that such a file may");

    // None of these is read or waited on: a pipe without a writer would block, a device would never end.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    std::filesystem::create_directory(folder / "folder");
    const std::pair<const char*, const char*> refused[] = {
        {"pipe", "is a named pipe, not a regular file"},
        {"zero", "is a character device, not a regular file"},
        {"folder", "is a folder, not a regular file"},
    };
    // The limit of 1 MiB is far from reached, so each refusal is due to the kind of file.
    for (const auto& [name, reason] : refused) EXPECT_ERROR(ReadFile(folder / name, 1 << 20), IoError, reason);
}

TEST(File, GrowingWhileReadIsRefusedAtItsLimit) {
    // A file of the kernel's own is reported as empty, and grows as it is read.
    EXPECT_ERROR(ReadFile("/proc/self/maps", 10), IoError, "it takes more than the 10 bytes that such a file may");
    // With enough room the same file is read to its end, although its reported size is 0.
    EXPECT_FALSE(ReadFile("/proc/self/maps", 1 << 20).empty());
}

// A file that has grown since it was opened is, to its reader, one that had fewer bytes then than it has now.
TEST(File, GrowingWhileReadHoldsNoMoreThanItsLimitAndASmallBuffer) {
    constexpr size_t MiB = 1 << 20;
    constexpr size_t SmallBuffer = 64 << 10;
    const TemporaryFolder folder;
    std::string text;
    // The text ends just past 3 MiB, between the 2 MiB limit that must refuse it and the 4 MiB
    // limit that must admit it.
    for (int i = 0; text.size() < 3 * MiB; ++i) text += Format("{0},", i);
    WriteFile(folder / "grown", text);
    // One descriptor serves all three reads, so each has to read from the start of the file,
    // wherever the one before it stopped.
    const int descriptor = open((folder / "grown").c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    std::string read;
    // Grown and copied as it was read, the string would hold 2 MiB beside 4 MiB once it doubled past 2.
    EXPECT_LT(PeakBytesOf([&] { read = ReadOpenFile(descriptor, folder / "grown", MiB, 4 * MiB); }),
              text.size() + SmallBuffer);
    EXPECT_EQ(read, text);
    // Past its limit, it is refused without ever taking room for more: doubling would take 1 MiB beside 2.
    EXPECT_LT(PeakBytesOf([&] {
                  EXPECT_ERROR(ReadOpenFile(descriptor, folder / "grown", MiB, 2 * MiB), IoError,
                               "it takes more than the 2097152 bytes that such a file may");
              }),
              2 * MiB + SmallBuffer);
    // One that has shrunk is what is left of it.
    EXPECT_EQ(ReadOpenFile(descriptor, folder / "grown", 4 * MiB, 4 * MiB), text);
    // Reading does not close the descriptor; that is left to whoever opened it.
    close(descriptor);
}

TEST(File, IsFoundWritableOrNotBeforeAnythingIsWritten) {
    const TemporaryFolder folder;
    // A file that does not exist yet in a folder that does is writable, and asking must not create
    // it: the count at the end finds only "folder".
    RequireWritable(folder / "new.json");
    std::filesystem::create_directory(folder / "folder");
    EXPECT_ERROR(RequireWritable(folder / "folder"), IoError, "is a folder, not a regular file");
    EXPECT_ERROR(RequireWritable(folder / "missing/new.json"), IoError, "there is no folder");
    // 300 characters are more than the 255 bytes that common file systems allow for a name.
    EXPECT_ERROR(RequireWritable(folder / std::string(300, 'a')), IoError, "cannot write");
    // A folder that takes no new file, even from the superuser.
    EXPECT_ERROR(RequireWritable("/proc/new.json"), IoError, "cannot write /proc/new.json");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 1);
}

TEST(File, IsFoundWritableWhereItsMissingFoldersCanBeMade) {
    const TemporaryFolder folder;
    // Neither "new" nor "inner" exists. With MissingFolder::Made that is accepted, where the
    // default refuses a missing folder.
    RequireWritable(folder / "new/inner/a.replay", MissingFolder::Made);
    WriteFile(folder / "file", "");
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
    // The reason names the first thing on the way that blocks it, even when further folders are
    // missing below that.
    const std::pair<const char*, std::string> refused[] = {
        {"file/a.replay", Format("{0} is a file, not a folder", folder / "file")},
        {"file/inner/a.replay", Format("{0} is a file, not a folder", folder / "file")},
        {"dangling/a.replay", Format("{0} is a link to a folder that does not exist", folder / "dangling")},
        {"dangling/inner/a.replay", Format("{0} is a link to a folder that does not exist", folder / "dangling")},
    };
    for (const auto& [name, reason] : refused) {
        EXPECT_ERROR(RequireWritable(folder / name, MissingFolder::Made), IoError,
                     Format("cannot write {0}: {1}", folder / name, reason));
    }
    // Nor does a folder that takes no new folder, even from the superuser.
    EXPECT_ERROR(RequireWritable("/proc/new/a.replay", MissingFolder::Made), IoError,
                 "cannot write /proc/new/a.replay");
    // What was made to find this out is gone again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 2);
}

TEST(PathInFolder, FollowsOnlyLinksThatStayInside) {
    const TemporaryFolder folder;
    std::filesystem::create_directories(folder / "home/inner");
    std::filesystem::create_directory(folder / "outside");
    WriteFile(folder / "secret", "");
    // "out" leaves by an absolute link and "up" by a relative one, while "in" stays within home.
    // All three are judged by where they lead.
    std::filesystem::create_symlink(folder / "outside", folder / "home/out");
    std::filesystem::create_symlink("../outside", folder / "home/up");
    std::filesystem::create_symlink("inner", folder / "home/in");
    std::filesystem::create_symlink(folder / "secret", folder / "home/file.replay");

    // The path comes back as it was named, with the link not resolved.
    EXPECT_EQ(PathInFolder(folder / "home", "in/a", "a file"), folder / "home/in/a");
    EXPECT_EQ(PathInFolder(folder / "home", "new/a", "a file"), folder / "home/new/a");
    // The link may be on the way, be the last step itself, or stand before a folder that does not
    // exist yet.
    for (const char* name : {"out/a", "up/a", "up", "out/new/a"}) {
        EXPECT_ERROR(PathInFolder(folder / "home", name, "a file"), ArgumentError,
                     "cannot be the name of a file within");
        EXPECT_ERROR(PathInFolder(folder / "home", name, "a file"), ArgumentError,
                     "a link on its way leads out of the folder");
    }
    // The link stands at the name once its suffix is added.
    EXPECT_NO_THROW(PathInFolder(folder / "home", "file", "a file"));
    EXPECT_ERROR(PathInFolder(folder / "home", "file", "a file", ".replay"), ArgumentError, "leads out of the folder");
}

TEST(PathInFolder, RefusesANameTooLongForTheFileSystem) {
    const TemporaryFolder folder;
    const size_t longest = static_cast<size_t>(pathconf(folder.Path.c_str(), _PC_NAME_MAX));
    // Leaves room for the 7 characters of ".replay" and for what a temporary name adds, so the
    // name just fits, and one more letter is too long.
    const std::string lastStep(longest - PartialFile::NameRoom - 7, 'a');
    EXPECT_NO_THROW(PathInFolder(folder.Path, lastStep, "a file", ".replay"));
    EXPECT_ERROR(PathInFolder(folder.Path, lastStep + "a", "a file", ".replay"), ArgumentError,
                 "it is too long for the file system");
    // A folder on the way is made as it is named, with no temporary name.
    EXPECT_NO_THROW(PathInFolder(folder.Path, std::string(longest, 'b') + "/a", "a file"));
    EXPECT_ERROR(PathInFolder(folder.Path, std::string(longest + 1, 'b') + "/a", "a file"), ArgumentError, "too long");
}

TEST(Gzip, RoundTripsAndRefusesDamage) {
    const std::string bytes(100'000, 'z');
    const std::string packed = Gzip(bytes);
    EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
    EXPECT_TRUE(LooksLikeGzip(packed));
    for (const std::string_view other : {"", "\x1F", "\x8B\x1F", "garbage"}) EXPECT_FALSE(LooksLikeGzip(other));
    EXPECT_EQ(Gunzip(packed), bytes);
    EXPECT_EQ(Gunzip(Gzip("")), "");

    std::string wrongChecksum = packed;
    // A gzip stream ends with a 4-byte checksum and a 4-byte length, so the fifth byte from the
    // end is the last of the checksum.
    wrongChecksum[packed.size() - 5] ^= 1;
    for (const std::string& bad : {wrongChecksum, packed.substr(0, packed.size() - 1), packed + "x", std::string()}) {
        EXPECT_ERROR(Gunzip(bad), DataError, "not a valid gzip stream");
    }
    // The content is 100,000 bytes, one more than allowed.
    EXPECT_ERROR(Gunzip(packed, 99'999), DataError, "more than 99999 bytes");
}

TEST(Gzip, PacksPiecesAsTheWholeAndUnpacksWhateverItsTrailerStates) {
    std::string bytes;
    // The multiplier scatters the numbers so that the text does not shrink to almost nothing. The
    // largest product, 199,999 * 7919, is about 1.58 billion and still fits an int.
    for (int i = 0; i < 200'000; ++i) bytes += Format("{0},", i * 7919 % 100'003);
    GzipWriter writer;
    for (size_t at = 0; at < bytes.size(); at += 1'000) writer.Append(std::string_view(bytes).substr(at, 1'000));
    const std::string packed = writer.Finish();
    // The packed bytes do not depend on how the input was cut into pieces.
    EXPECT_EQ(packed, Gzip(bytes));
    EXPECT_ERROR(writer.Append("x"), InvalidOperationError, "finished");

    // The trailer's length is a hint: one that lies only fails the checksum, never the reading.
    for (const uint32_t stated : {0u, 1u, 0xFFFF'FFFFu}) {
        std::string lying = packed;
        // Overwrites the last four bytes, the stated length, lowest byte first as the format has
        // it.
        for (size_t i = 0; i < 4; ++i) lying[lying.size() - 4 + i] = static_cast<char>(stated >> (8 * i));
        EXPECT_ERROR(Gunzip(lying), DataError, "not a valid gzip stream");
    }
    // A limit equal to the size is enough.
    EXPECT_EQ(Gunzip(packed, bytes.size()), bytes);
}

}  // namespace
}  // namespace tavro
