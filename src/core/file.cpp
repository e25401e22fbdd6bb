#include "core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/error.h"

namespace tavro {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

/// What stands at a path that exists, for a message.
std::string_view KindOf(std::filesystem::file_type type) {
    using enum std::filesystem::file_type;
    switch (type) {
        case regular: return "a file";
        case directory: return "a folder";
        case character: return "a character device";
        case block: return "a block device";
        case fifo: return "a named pipe";
        case socket: return "a socket";
        default: return "not a regular file";
    }
}

/// The same for a file that is open.
std::string_view KindOf(mode_t mode) {
    using enum std::filesystem::file_type;
    if (S_ISREG(mode)) return KindOf(regular);
    if (S_ISDIR(mode)) return KindOf(directory);
    if (S_ISCHR(mode)) return KindOf(character);
    if (S_ISBLK(mode)) return KindOf(block);
    if (S_ISFIFO(mode)) return KindOf(fifo);
    return KindOf(S_ISSOCK(mode) ? socket : unknown);
}

/// A file descriptor that closes itself.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : Descriptor(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (Descriptor >= 0) close(Descriptor);
    }

    const int Descriptor;
};

/// Where the bytes go: the file that a link leads to, so that the link stays. Raises when it is not a regular file,
/// which renaming over it would replace.
std::filesystem::path TargetOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return path;
    if (!std::filesystem::is_regular_file(status)) {
        throw IoError("cannot write {0}: it is {1}, not a regular file", path, KindOf(status.type()));
    }
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? path : resolved;
}

/// The folders on the way to `folder`, itself first, that are missing and would be made. Raises when one cannot be,
/// because something other than a folder stands in its place.
std::vector<std::filesystem::path> FoldersToMake(const std::filesystem::path& file, std::filesystem::path folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(folder, error);
    while (status.type() == std::filesystem::file_type::not_found) {
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error))) {
            throw IoError("cannot write {0}: {1} is a link to a folder that does not exist", file, folder);
        }
        missing.push_back(folder);
        folder = folder.parent_path();
        status = std::filesystem::status(folder, error);
    }
    if (!std::filesystem::status_known(status)) throw IoError("cannot write {0}: {1}", file, error.message());
    if (!std::filesystem::is_directory(status)) {
        throw IoError("cannot write {0}: {1} is {2}, not a folder", file, folder, KindOf(status.type()));
    }
    return missing;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path, size_t mostBytes) {
    // Without waiting, so that a pipe with no writer is refused rather than waited on.
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status{};
    if (file.Descriptor < 0 || fstat(file.Descriptor, &status) != 0) {
        throw IoError("cannot read {0}: {1}", path, LastError().message());
    }
    if (!S_ISREG(status.st_mode)) {
        throw IoError("cannot read {0}: it is {1}, not a regular file", path, KindOf(status.st_mode));
    }
    return ReadOpenFile(file.Descriptor, path, static_cast<uintmax_t>(status.st_size), mostBytes);
}

std::string ReadOpenFile(int descriptor, const std::filesystem::path& path, uintmax_t sizeAtOpen, size_t mostBytes) {
    const auto refuseAbove = [&](uintmax_t size) {
        if (size <= mostBytes) return;
        throw IoError("cannot read {0}: it takes more than the {1} bytes that such a file may", path, mostBytes);
    };
    // As many bytes as fit from `offset` on, fewer only at the end of the file.
    const auto readAt = [&](char* into, size_t count, size_t offset) {
        size_t length = 0;
        while (length < count) {
            const ssize_t read = pread(descriptor, into + length, count - length, static_cast<off_t>(offset + length));
            if (read < 0 && errno == EINTR) continue;
            if (read < 0) throw IoError("cannot read {0}: {1}", path, LastError().message());
            if (read == 0) break;
            length += static_cast<size_t>(read);
        }
        return length;
    };
    refuseAbove(sizeAtOpen);

    // Read into a string of the size that the file had, and a small buffer tells whether it has grown since.
    std::string bytes(static_cast<size_t>(sizeAtOpen), '\0');
    const size_t length = readAt(bytes.data(), bytes.size(), 0);
    char beyond[4096];
    size_t end = length + (length == bytes.size() ? readAt(beyond, sizeof beyond, length) : 0);
    if (end == bytes.size()) return bytes;
    if (end < bytes.size()) {
        bytes.resize(end);
        return bytes;
    }
    // It grows as it is read. Grown as it was read, the string would be copied with each step, and hold its old bytes
    // beside twice as many at once, past the limit. So it is let go, the end is found with the small buffer alone,
    // and the file is read again into a string of that size: it never holds more than the limit and the buffer.
    std::string().swap(bytes);
    refuseAbove(end);
    while (const size_t count = readAt(beyond, sizeof beyond, end)) {
        end += count;
        refuseAbove(end);
    }
    bytes.resize(end);
    bytes.resize(readAt(bytes.data(), end, 0));
    return bytes;
}

PartialFile::PartialFile(const std::filesystem::path& path, std::string_view suffix)
    : m_Path(path), m_Target(TargetOf(path)), m_Temporary(Format("{0}.{1}", m_Target, suffix)) {
    if (suffix.size() + 1 > NameRoom) throw ArgumentError("'{0}' is too long to end a temporary name", suffix);
    std::error_code error;
    if (m_Target.has_parent_path()) std::filesystem::create_directories(m_Target.parent_path(), error);
    // What an earlier writer left, or a link in its place. Removing a link leaves the file it names.
    if (!error) std::filesystem::remove(m_Temporary, error);
    // Created ("x"), so that what stands at the name after all is never written through.
    if (!error) m_File = std::fopen(m_Temporary.c_str(), "wbx");
    if (!m_File) Fail(error ? error : LastError());
}

PartialFile::~PartialFile() {
    if (m_File) std::fclose(m_File);
    std::error_code ignored;
    if (!m_IsCommitted) std::filesystem::remove(m_Temporary, ignored);
}

void PartialFile::Append(std::string_view bytes) {
    RequireOpen();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_File) != bytes.size()) Fail(LastError());
}

void PartialFile::Commit() {
    RequireOpen();
    const bool isOnDisk = std::fflush(m_File) == 0 && fsync(fileno(m_File)) == 0;
    std::error_code error = isOnDisk ? std::error_code() : LastError();
    if (std::fclose(std::exchange(m_File, nullptr)) != 0 && !error) error = LastError();
    if (!error) std::filesystem::rename(m_Temporary, m_Target, error);
    if (error) Fail(error);
    m_IsCommitted = true;
}

void PartialFile::RequireOpen() const {
    if (!m_File) throw InvalidOperationError("{0} is no longer being written", m_Path);
}

void PartialFile::Fail(std::error_code error) {
    if (m_File) std::fclose(std::exchange(m_File, nullptr));
    std::error_code ignored;
    std::filesystem::remove(m_Temporary, ignored);
    throw IoError("cannot write {0}: {1}", m_Path, error.message());
}

void RequireWritable(const std::filesystem::path& path, MissingFolder missing) {
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    std::error_code error;
    if (missing == MissingFolder::Refused && !std::filesystem::is_directory(folder, error)) {
        throw IoError("cannot write {0}: there is no folder {1}", path, folder);
    }
    const std::vector<std::filesystem::path> made = FoldersToMake(path, folder);
    const auto removeMade = [&] {
        for (const std::filesystem::path& each : made) std::filesystem::remove(each, error);
    };
    try {
        // The longest suffix that a temporary name can have.
        const PartialFile probe(path, std::string(PartialFile::NameRoom - 1, 'p'));
    } catch (...) {
        removeMade();
        throw;
    }
    removeMade();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    PartialFile file(path, Format("{0}.tmp", getpid()));
    file.Append(bytes);
    file.Commit();
}

}  // namespace tavro
