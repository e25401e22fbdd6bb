#include "app/home_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/text.h"

namespace tavro {

namespace {

/// ", process N" of what the lock file says, or nothing when it names no process (it may be being written).
std::string HolderOf(int descriptor) {
    char text[24] = {};
    const ssize_t length = ::pread(descriptor, text, sizeof(text) - 1, 0);
    const std::optional<int64_t> process = length > 0 ? ParseLong(Trim(std::string_view(text, length))) : std::nullopt;
    return process ? Format(" (process {0})", *process) : "";
}

}  // namespace

HomeLock::HomeLock(const std::filesystem::path& home) {
    std::error_code error;
    std::filesystem::create_directories(home, error);
    if (error) throw IoError("cannot make the folder {0}: {1}", home, error.message());
    const std::filesystem::path path = home / FileName;
    // Not through a link, since the process's number is written over what the file holds; and not into programs that
    // the client starts, which would hold the home after it.
    m_Descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_Descriptor < 0) throw IoError("cannot open {0}: {1}", path, std::strerror(errno));
    if (::flock(m_Descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        const std::string holder = HolderOf(m_Descriptor);
        ::close(m_Descriptor);
        if (reason == EWOULDBLOCK) {
            throw IoError("{0} is the home of a client that is running{1}: give each client a home of its own", home,
                          holder);
        }
        throw IoError("cannot hold {0}: {1}", path, std::strerror(reason));
    }
    // Only of use to one that is refused, so a failure to write it holds nothing up.
    const std::string process = Format("{0}\n", ::getpid());
    if (::ftruncate(m_Descriptor, 0) != 0 || ::pwrite(m_Descriptor, process.data(), process.size(), 0) < 0) return;
}

HomeLock::~HomeLock() { ::close(m_Descriptor); }

}  // namespace tavro
