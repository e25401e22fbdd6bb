#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Whole files, as strings of bytes. A failure raises an IoError that names the file.

namespace tavro {

std::string ReadFile(const std::filesystem::path& path);

/// Writes under a temporary name and renames, so that a failure leaves an earlier file as it was.
/// Creates the file's folder when it is missing.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavro
