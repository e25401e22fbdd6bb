/*
 * Loads the stored numbers once, at construction, and writes the whole map back on each change.
 */
#include "platform/engine/preferences.h"

#include "core/file.h"
#include "core/json.h"
#include "core/log.h"
#include "platform/engine/file_limits.h"

namespace tavro {

Preferences::Preferences(std::filesystem::path file) : m_File(std::move(file)) {
    std::error_code ignored;
    // An empty path does not exist either, so it ends here; the error code keeps a failed lookup
    // from throwing.
    if (!std::filesystem::exists(m_File, ignored)) return;
    try {
        // If reading or parsing throws, the assignment never happens and the map stays empty.
        m_Values = FromJson<decltype(m_Values)>(ReadFile(m_File, MostDataFileBytes));
    } catch (const Error& error) {
        Log::Warning("the preferences in '{0}' cannot be read: {1}", m_File.string(), error.what());
    }
}

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) const { return m_Values.ValueOr(key, fallback); }

void Preferences::SetInt(const std::string& key, int32_t value) {
    m_Values.Set(key, value);
    if (!m_File.empty()) WriteFile(m_File, ToJson(m_Values, 2));
}

}  // namespace tavro
