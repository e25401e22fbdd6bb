#include "core/file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "core/error.h"

namespace tavro {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

/// What stands at a path that exists and is not a regular file, for a message.
std::string_view KindOf(std::filesystem::file_type type) {
    using enum std::filesystem::file_type;
    switch (type) {
        case directory: return "a folder";
        case character: return "a character device";
        case block: return "a block device";
        case fifo: return "a named pipe";
        case socket: return "a socket";
        default: return "not a regular file";
    }
}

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

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    std::string bytes;
    if (file) {
        char buffer[16 * 1024];
        while (const size_t count = std::fread(buffer, 1, sizeof buffer, file.get())) bytes.append(buffer, count);
    }
    if (!file || std::ferror(file.get())) throw IoError("cannot read {0}: {1}", path, LastError().message());
    return bytes;
}

PartialFile::PartialFile(const std::filesystem::path& path, std::string_view suffix)
    : m_Path(path), m_Target(TargetOf(path)), m_Temporary(Format("{0}.{1}", m_Target, suffix)) {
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

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    PartialFile file(path, Format("{0}.tmp", getpid()));
    file.Append(bytes);
    file.Commit();
}

}  // namespace tavro
