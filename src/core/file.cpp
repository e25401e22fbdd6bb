#include "core/file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/error.h"

namespace tavro {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAndClose(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return LastError();

    const bool isWritten = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool isOnDisk = isWritten && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const std::error_code error = isOnDisk ? std::error_code() : LastError();
    return std::fclose(file) != 0 && !error ? LastError() : error;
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
    const std::filesystem::path temporary = Format("{0}.{1}.tmp", path, getpid());
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (!error) error = WriteAndClose(temporary, bytes);
    if (!error) std::filesystem::rename(temporary, path, error);
    if (!error) return;

    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw IoError("cannot write {0}: {1}", path, error.message());
}

}  // namespace tavro
