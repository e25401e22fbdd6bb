#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/framework/app_component.h"

namespace tavro {

/// The player's settings. They reach the disk on `Save` and when the run ends.
///
/// A getter answers its fallback when the key is absent or its value is not of that kind.
class SettingStore : public AppComponent {
public:
    /// Starts empty when the file is missing or unreadable. With an empty path nothing is read or written.
    explicit SettingStore(std::filesystem::path file);

    bool HasSetting(const std::string& key) const;
    void RemoveSetting(const std::string& key);

    bool GetBool(const std::string& key, bool fallback = false) const;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, std::string fallback = {}) const;

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    /// False, with a warning in the log, when the file could not be replaced; it is then as it was.
    bool Save();

private:
    void OnDestroy() override;

    std::filesystem::path m_File;
    std::map<std::string, std::string> m_Values;
    bool m_HasUnsavedChanges = false;
};

}  // namespace tavro
