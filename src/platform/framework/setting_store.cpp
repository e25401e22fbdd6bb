/*
 * Keeps settings as text by key in memory, and loads and saves them as one JSON file. The typed
 * getters and setters all go through `GetString` and `SetString`. Changes reach the disk only
 * through `Save`, which `OnDestroy` calls if any are pending.
 */
#include "platform/framework/setting_store.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/file.h"
#include "core/json.h"
#include "core/log.h"
#include "platform/engine/file_limits.h"

namespace tavro {

SettingStore::SettingStore(std::filesystem::path file) : m_File(std::move(file)) {
    try {
        // With an empty path the store works in memory only. A missing file is normal and logs
        // nothing.
        if (!m_File.empty() && std::filesystem::exists(m_File))
            ParseJson(ReadFile(m_File, MostDataFileBytes)).get_to(m_Values);
    } catch (const std::exception& error) {
        Log::Warning("cannot read the settings in '{0}': {1}", m_File, error.what());
    }
}

bool SettingStore::HasSetting(const std::string& key) const { return m_Values.contains(key); }

// Removing an unknown key leaves the flag as it was.
void SettingStore::RemoveSetting(const std::string& key) { m_HasUnsavedChanges |= m_Values.erase(key) > 0; }

// A flag is stored as 0 or 1, so that it can be read as a number and the other way round.
bool SettingStore::GetBool(const std::string& key, bool fallback) const { return GetInt(key, fallback ? 1 : 0) != 0; }

int32_t SettingStore::GetInt(const std::string& key, int32_t fallback) const {
    // Text that is not a number gives the fallback.
    return ParseInt(GetString(key)).value_or(fallback);
}

float SettingStore::GetFloat(const std::string& key, float fallback) const {
    const std::string text = GetString(key);
    const char* const end = text.data() + text.size();
    float value = 0;
    const std::from_chars_result parsed = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "1.5" is read, but "1.5x" stops before the end and gives
    // the fallback.
    return parsed.ec == std::errc() && parsed.ptr == end ? value : fallback;
}

std::string SettingStore::GetString(const std::string& key, std::string fallback) const {
    const auto setting = m_Values.find(key);
    return setting == m_Values.end() ? std::move(fallback) : setting->second;
}

void SettingStore::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

void SettingStore::SetInt(const std::string& key, int32_t value) { SetString(key, ToText(value)); }

void SettingStore::SetFloat(const std::string& key, float value) { SetString(key, ToText(value)); }

void SettingStore::SetString(const std::string& key, std::string value) {
    m_Values.insert_or_assign(key, std::move(value));
    // Set even when the value is the same as before.
    m_HasUnsavedChanges = true;
}

bool SettingStore::Save() {
    try {
        if (!m_File.empty()) WriteFile(m_File, DumpJson(Json(m_Values), 2));
    } catch (const IoError& error) {
        Log::Warning("cannot save the settings: {0}", error.what());
        // The changes stay marked as unsaved, so `OnDestroy` tries once more.
        return false;
    }
    m_HasUnsavedChanges = false;
    return true;
}

void SettingStore::OnDestroy() {
    if (m_HasUnsavedChanges) Save();
}

}  // namespace tavro
