#include "app/audio/audio_component.h"
#include "app/game_entry.h"
#include "core/json.h"
#include "core/log.h"
#include "hotupdate/config/config_assets.h"
#include "hotupdate/config/game_config_component.h"
#include "platform/framework/setting_store.h"

// The sound table of GameConfigComponent, and a sound designer's overrides of it.

namespace tavro {
namespace {

constexpr const char* OverrideFlagKey = "Local_SoundInfo_Flag";
constexpr const char* LocalAudioKey = "Local_SoundInfo_Path";

std::string OverrideKey(int32_t soundId) { return Format("Local_SoundInfo_Id{0}", soundId); }

std::shared_ptr<SoundInfo> StoredOrCopyOf(const SoundInfo& shipped) {
    const std::string stored = GameEntry::Setting->GetString(OverrideKey(shipped.SoundId));
    try {
        if (!Trim(stored).empty()) return std::make_shared<SoundInfo>(FromJson<SoundInfo>(stored));
    } catch (const DataError& error) {
        // Otherwise one damaged setting would keep the game from ever starting.
        Log::Warning("the setting {0} is not used: {1}", OverrideKey(shipped.SoundId), error.what());
    }
    return shipped.Clone();
}

}  // namespace

void GameConfigComponent::SetSoundOverview(std::string_view text) {
    SoundTable table;
    for (const SoundInfo& row : FromJson<SoundOverview>(text).SoundList) {
        if (!table.Add(row.SoundId, row.Clone())) throw DataError("the sound {0} is listed twice", row.SoundId);
    }
    m_SoundTable = std::move(table);
    SetUpLocalSoundInfo();
}

void GameConfigComponent::SetUpLocalSoundInfo() {
    if (GameEntry::Setting->GetBool(OverrideFlagKey) && m_SoundTable) {
        m_LocalSoundInfo.emplace();
        for (const auto& [id, row] : *m_SoundTable) m_LocalSoundInfo->Set(id, StoredOrCopyOf(*row));
    }
    GameEntry::Audio->IsLocalAudio = GameEntry::Setting->GetBool(LocalAudioKey);
}

std::shared_ptr<const SoundInfo> GameConfigComponent::GetSoundInfo(int32_t soundId) const {
    if (!m_SoundTable) return nullptr;
    return m_LocalSoundInfo ? m_LocalSoundInfo->ValueOr(soundId, nullptr) : GetShippedSound(soundId);
}

std::vector<std::shared_ptr<SoundInfo>> GameConfigComponent::GetSoundInfoList() const {
    std::vector<std::shared_ptr<SoundInfo>> rows;
    if (m_LocalSoundInfo) {
        for (const auto& [id, row] : *m_LocalSoundInfo) rows.push_back(row);
    } else if (m_SoundTable) {
        for (const auto& [id, row] : *m_SoundTable) rows.push_back(row->Clone());
    }
    return rows;
}

void GameConfigComponent::SaveLocalSoundInfo(const SoundInfo* info) {
    if (!m_LocalSoundInfo) {
        GameEntry::Setting->SetBool(OverrideFlagKey, true);
        SetUpLocalSoundInfo();
    }
    if (!info || !m_LocalSoundInfo) return;
    GameEntry::Setting->SetString(OverrideKey(info->SoundId), ToJson(*info));
    m_LocalSoundInfo->Set(info->SoundId, info->Clone());
}

void GameConfigComponent::ClearLocalSoundInfo() {
    SettingStore& settings = *GameEntry::Setting;
    if (settings.GetBool(OverrideFlagKey)) {
        for (const auto& [id, row] : m_LocalSoundInfo.value_or(SoundTable())) settings.RemoveSetting(OverrideKey(id));
        settings.RemoveSetting(OverrideFlagKey);
    }
    m_LocalSoundInfo.reset();
}

void GameConfigComponent::SaveLocalAudioMode(bool isLocalPath) {
    GameEntry::Audio->IsLocalAudio = isLocalPath;
    isLocalPath ? GameEntry::Setting->SetBool(LocalAudioKey, true) : GameEntry::Setting->RemoveSetting(LocalAudioKey);
}

}  // namespace tavro
