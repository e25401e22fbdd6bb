#include "core/file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/error.h"

namespace tavro {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

/// Into a file that it creates ("x"), so that what stands at the path already, such as a link that someone has put
/// there to another file, is never written through.
std::error_code WriteAndClose(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) return LastError();

    const bool isWritten = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool isOnDisk = isWritten && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const std::error_code error = isOnDisk ? std::error_code() : LastError();
    return std::fclose(file) != 0 && !error ? LastError() : error;
}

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

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = TargetOf(path);
    const std::filesystem::path temporary = Format("{0}.{1}.tmp", target, getpid());
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    // What an earlier process of this id left, or a link in its place. Removing a link leaves the file it names.
    if (!error) std::filesystem::remove(temporary, error);
    if (!error) error = WriteAndClose(temporary, bytes);
    if (!error) std::filesystem::rename(temporary, target, error);
    if (!error) return;

    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw IoError("cannot write {0}: {1}", path, error.message());
}

}  // namespace tavro
