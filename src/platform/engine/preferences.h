#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/ordered_map.h"

namespace tavro {

/// Whole numbers kept by name from one start of the program to the next.
class Preferences {
public:
    /// Starts empty when the file is missing or unreadable. With an empty path nothing is read or written.
    explicit Preferences(std::filesystem::path file);

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;

    /// Saves at once.
    void SetInt(const std::string& key, int32_t value);

private:
    std::filesystem::path m_File;
    OrderedMap<std::string, int32_t> m_Values;
};

}  // namespace tavro
