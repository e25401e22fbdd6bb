#pragma once

#include <filesystem>

namespace tavro {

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
