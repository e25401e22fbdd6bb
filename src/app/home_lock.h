#pragma once

#include <filesystem>

namespace tavro {

/// Keeps other clients out of a home while this one uses it: two in one home would write over each other's settings
/// and downloads. The hold ends with the object, or with the process, however that ends.
class HomeLock {
public:
    /// The file in the home that is held, and that names the process holding it.
    static constexpr const char* FileName = "client.lock";

    /// Holds `home`, which is made when it is missing. Raises an IoError when another holds it (one that names the home
    /// and the process that holds it), or when it cannot be made or held.
    explicit HomeLock(const std::filesystem::path& home);
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;
    ~HomeLock();

private:
    int m_Descriptor = -1;
};

}  // namespace tavro
