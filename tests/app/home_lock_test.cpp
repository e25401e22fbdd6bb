/*
 * Checks that a home folder belongs to one HomeLock at a time, and that taking the lock does not
 * write through a link placed at its file.
 */
#include "app/home_lock.h"

#include <unistd.h>

#include <optional>

#include "core/file.h"
#include "core/text.h"
#include "support/expectations.h"
#include "support/test_files.h"

namespace tavro {
namespace {

TEST(HomeLock, KeepsASecondClientOutUntilTheFirstGoes) {
    const TemporaryFolder folder;
    const std::filesystem::path home = folder / "made/on/its/way";
    // The test makes none of these nested folders, so the constructor has to; the optional lets
    // the lock be given up midway.
    std::optional<HomeLock> first(std::in_place, home);
    EXPECT_ERROR(HomeLock{home}, IoError,
                 Format("{0} is the home of a client that is running (process {1}): give each client a home of its own",
                        home, ::getpid()));
    // Another home is no other's.
    const HomeLock beside(folder / "beside");
    first.reset();
    EXPECT_NO_THROW(HomeLock{home});
}

TEST(HomeLock, WritesNothingThroughALinkAtItsFile) {
    const TemporaryFolder folder;
    WriteFile(folder / "elsewhere", "kept");
    std::filesystem::create_directory(folder / "home");
    std::filesystem::create_symlink(folder / "elsewhere", folder / "home" / HomeLock::FileName);
    // The link's target exists, so following the link would succeed.
    EXPECT_ERROR(HomeLock{folder / "home"}, IoError, "cannot open");
    EXPECT_EQ(ReadFile(folder / "elsewhere", MostTestFileBytes), "kept");
}

}  // namespace
}  // namespace tavro
