#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.h"

// Whole files, as strings of bytes. A failure raises an IoError that names the file.

namespace tavro {

std::string ReadFile(const std::filesystem::path& path);

/// What `parse` makes of a file's bytes. A DataError from it gains the file's name.
auto ParseFile(const std::filesystem::path& path, const auto& parse) {
    try {
        return parse(ReadFile(path));
    } catch (const DataError& error) {
        throw DataError("{0}: {1}", path, error.what());
    }
}

/// A file written in parts under a temporary name, and renamed to its path when it is committed, so that a failure
/// leaves an earlier file as it was. The temporary file is created, so that nothing that stood at its name (such as a
/// link that someone has put there to another file) is written through; it is removed unless committed.
///
/// Creates the file's folder when it is missing. Through a link at the path, it writes the file that the link leads
/// to. Raises an IoError that names the path, and writes nothing, when what stands there is not a regular file (a
/// folder, a device, a pipe), and whenever writing fails.
class PartialFile {
public:
    /// `suffix` ends the temporary name: writers of one path at the same time need different ones.
    PartialFile(const std::filesystem::path& path, std::string_view suffix);
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile();

    void Append(std::string_view bytes);
    /// Puts the bytes on the disk and the file in its place.
    void Commit();

private:
    void RequireOpen() const;
    [[noreturn]] void Fail(std::error_code error);

    std::filesystem::path m_Path;
    std::filesystem::path m_Target;
    std::filesystem::path m_Temporary;
    std::FILE* m_File = nullptr;
    bool m_IsCommitted = false;
};

/// The whole file at once, as a PartialFile writes it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavro
