#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tavro {

/// The most that a file which a test reads may take.
inline constexpr size_t MostTestFileBytes = size_t{256} << 20;

/// The checkout that the tests were built from.
std::filesystem::path SourceFolder();

/// An empty folder of a test's own, removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& name) const { return Path / name; }

    const std::filesystem::path Path;
};

}  // namespace tavro
