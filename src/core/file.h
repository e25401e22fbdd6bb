#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "core/error.h"

// Whole files, as strings of bytes. A failure raises an IoError that names the file.

namespace tavro {

/// The most that any one file of ours may take, or unpack to: a configuration, a fight's set-up or frames, a replay, a
/// resource. It lies far above what an honest one needs, and well below what would hurt, so that a file that is
/// damaged or not one of ours is refused before it is read.
inline constexpr size_t MostFileBytes = size_t{64} << 20;

/// The bytes of the regular file at `path`, which may take at most `mostBytes`. A folder, a device, a pipe or a socket
/// is refused, and so is a larger file, before any of it is read: what stands there is asked of the opened file, so
/// that nothing put at the name in the meantime is read instead.
std::string ReadFile(const std::filesystem::path& path, size_t mostBytes);

/// The rest of ReadFile, for the regular file open at `descriptor`, which had `sizeAtOpen` bytes when it was opened.
/// Read on past that size, the file is taken as long as it is when its end is found, and never held in more than
/// `mostBytes` and a small buffer. Apart from ReadFile so that a file that grows as it is read can be shown by one that
/// had fewer bytes when it was looked at.
std::string ReadOpenFile(int descriptor, const std::filesystem::path& path, uintmax_t sizeAtOpen, size_t mostBytes);

/// What `parse` makes of a file's bytes, read as by ReadFile. A DataError from it gains the file's name.
auto ParseFile(const std::filesystem::path& path, size_t mostBytes, const auto& parse) {
    std::string bytes = ReadFile(path, mostBytes);
    try {
        return parse(std::move(bytes));
    } catch (const DataError& error) {
        RaiseWithin(Format("{0}", path), error);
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
    /// The most that the temporary name adds to the file's: a dot, and a suffix of at most 24 bytes.
    static constexpr size_t NameRoom = 25;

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

/// What RequireWritable makes of a file's folder when it is missing.
enum class MissingFolder : int32_t {
    Refused,  ///< The file goes only where a folder stands already.
    Made,     ///< It is made, with the folders on its way, as a PartialFile makes them.
};

/// Raises the IoError that writing the file as a PartialFile does would meet before its first byte: what stands at the
/// path is not a regular file, its folder is missing (unless it may be made) or cannot be written, or its name is too
/// long. Leaves nothing behind, so that a long task can find this out before it begins.
void RequireWritable(const std::filesystem::path& path, MissingFolder missing = MissingFolder::Refused);

/// The whole file at once, as a PartialFile writes it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavro
