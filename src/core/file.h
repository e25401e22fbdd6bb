#pragma once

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

/// Writes under a temporary name and renames, so that a failure leaves an earlier file as it was.
/// Creates the file's folder when it is missing. Through a link, it writes the file that the link leads to. Raises an
/// IoError, and writes nothing, when what stands at the path is not a regular file (a folder, a device, a pipe).
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavro
