#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ordered_map.h"
#include "fight/framework/records/base_info.h"
#include "hotupdate/config/sound_info.h"
#include "platform/framework/app_component.h"

namespace tavro {

struct FightConfig;
struct OtherOverview;

/// The configuration of the application: three overviews that are loaded once, the fight's rows, which are loaded and
/// unloaded one by one, and the sound table. A row that is unloaded lives on for whoever still holds it.
class GameConfigComponent : public AppComponent {
public:
    using Callback = std::function<void()>;
    using SoundTable = OrderedMap<int32_t, std::shared_ptr<SoundInfo>>;

    /// Loads the overviews; `LoadGameConfigFinishEventArgs` follows the last. A later call fires it again if all are
    /// in.
    void LoadAllGameConfig();

    // Null until their overview is loaded.
    const std::shared_ptr<const FightConfig>& GetFightConfig() const { return m_FightConfig; }
    const std::shared_ptr<const OtherOverview>& GetOtherOverview() const { return m_OtherOverview; }

    // The fight's rows.

    bool HasInfo(InfoKind kind, int32_t id) const;
    /// `success` is called at once for a row that is held. Either callback may be empty.
    void LoadConfigInfo(InfoKind kind, int32_t id, Callback success, Callback fail);
    /// Logs an error and answers null for a row that is not held.
    std::shared_ptr<const BaseInfo> GetInfo(InfoKind kind, int32_t id) const;
    void UnloadAllConfig(InfoKind kind);
    void UnloadConfigInfo(InfoKind kind, int32_t id);
    bool CheckLanguageConfig(InfoKind /*kind*/) const { return false; }

    /// `T` is a class of the fight's rows, or `SoundInfo` for a row of the sound overview.
    template <class T>
    std::shared_ptr<const T> GetInfo(int32_t id) const {
        if constexpr (std::same_as<T, SoundInfo>) {
            return GetShippedSound(id);
        } else {
            return std::static_pointer_cast<const T>(GetInfo(T::Kind, id));
        }
    }

    /// Only the sound table is handed out whole. Logs an error and answers null until it is loaded.
    const SoundTable* GetInfoDictionary() const;

    // Sounds. A sound designer may override rows on this device; the overrides are kept in the settings.

    /// The row to play by: overridden or as shipped. Null when there is none.
    std::shared_ptr<const SoundInfo> GetSoundInfo(int32_t soundId) const;
    /// The overriding rows themselves while there are any, else copies of the shipped ones.
    std::vector<std::shared_ptr<SoundInfo>> GetSoundInfoList() const;
    /// Switches overriding on, and stores the row if one is given.
    void SaveLocalSoundInfo(const SoundInfo* info);
    void ClearLocalSoundInfo();
    void SaveLocalAudioMode(bool isLocalPath);

private:
    using RowTable = std::map<int32_t, std::shared_ptr<const BaseInfo>>;
    using Reader = std::function<void(std::string_view text)>;

    static void LoadConfigAsset(const std::string& assetName, Reader read, Callback success, Callback fail);
    void LoadOverview(std::string_view name, Reader read);
    void CheckFinish() const;

    void SetSoundOverview(std::string_view text);
    void SetUpLocalSoundInfo();
    std::shared_ptr<const SoundInfo> GetShippedSound(int32_t soundId) const;

    bool m_IsLoaded = false;  ///< Loading has been asked for.
    std::shared_ptr<const FightConfig> m_FightConfig;
    std::shared_ptr<const OtherOverview> m_OtherOverview;
    std::map<InfoKind, RowTable> m_InfoDictionary;
    std::optional<SoundTable> m_SoundTable;
    std::optional<SoundTable> m_LocalSoundInfo;
};

}  // namespace tavro
