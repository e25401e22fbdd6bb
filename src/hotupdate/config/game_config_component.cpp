#include "hotupdate/config/game_config_component.h"

#include "app/game_entry.h"
#include "app/utility/asset_utility.h"
#include "core/checked.h"
#include "core/json.h"
#include "core/log.h"
#include "fight/framework/check/content_folder.h"
#include "hotupdate/config/config_assets.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/resources/resource_manager.h"
#include "presentation/fight_events.h"

namespace tavro {
namespace {

void LogMissingRow(int32_t id, std::string_view typeName) { Log::Error("没有找到id:{0}的{1}配置", id, typeName); }

}  // namespace

void GameConfigComponent::LoadAllGameConfig() {
    if (std::exchange(m_IsLoaded, true)) return CheckFinish();

    LoadOverview("FightOverview", [this](std::string_view text) {
        m_FightConfig = FromJson<FightOverview>(text).FightConfig;
        Require(m_FightConfig, "FightConfig");
    });
    LoadOverview("OtherOverview", [this](std::string_view text) {
        m_OtherOverview = std::make_shared<OtherOverview>(FromJson<OtherOverview>(text));
    });
    LoadOverview("SoundOverview", [this](std::string_view text) { SetSoundOverview(text); });
}

void GameConfigComponent::LoadOverview(std::string_view name, Reader read) {
    LoadConfigAsset(AssetUtility::GetGameConfigOverviewAsset(name, true), std::move(read), [this] { CheckFinish(); },
                    {});
}

void GameConfigComponent::CheckFinish() const {
    const bool areAllLoaded = m_FightConfig && m_OtherOverview && m_SoundTable;
    if (areAllLoaded) GameEntry::Event->Fire(this, LoadGameConfigFinishEventArgs::Create());
}

/// An asset that `read` refuses has failed to load, like one that is missing.
void GameConfigComponent::LoadConfigAsset(const std::string& assetName, Reader read, Callback success, Callback fail) {
    const auto onFailure = [fail](const LoadFailure& failure) {
        Log::Error("加载GameConfig配置失败 '{0}' message '{1}'.", failure.AssetName, failure.ErrorMessage);
        if (fail) fail();
    };
    const auto onSuccess = [=](const std::string& text) {
        try {
            read(text);
        } catch (const DataError& error) {
            return onFailure({.AssetName = assetName, .ErrorMessage = error.what()});
        }
        if (success) success();
    };
    GameEntry::Resource->LoadBinary(assetName, onSuccess, onFailure);
}

bool GameConfigComponent::HasInfo(InfoKind kind, int32_t id) const {
    return m_InfoDictionary.contains(kind) && m_InfoDictionary.at(kind).contains(id);
}

void GameConfigComponent::LoadConfigInfo(InfoKind kind, int32_t id, Callback success, Callback fail) {
    if (HasInfo(kind, id)) {
        if (success) success();
        return;
    }
    const std::string folder = RowFolderName(kind);
    const auto read = [=, this](std::string_view text) { m_InfoDictionary[kind][id] = ParseRowAsset(kind, text); };
    LoadConfigAsset(AssetUtility::GetGameConfigAsset(folder, Format("{0}_{1}", folder, id)), read, std::move(success),
                    std::move(fail));
}

std::shared_ptr<const BaseInfo> GameConfigComponent::GetInfo(InfoKind kind, int32_t id) const {
    if (HasInfo(kind, id)) return m_InfoDictionary.at(kind).at(id);
    LogMissingRow(id, EnumName(kind));
    return nullptr;
}

void GameConfigComponent::UnloadAllConfig(InfoKind kind) { m_InfoDictionary.erase(kind); }

void GameConfigComponent::UnloadConfigInfo(InfoKind kind, int32_t id) { m_InfoDictionary[kind].erase(id); }

const GameConfigComponent::SoundTable* GameConfigComponent::GetInfoDictionary() const {
    if (!m_SoundTable) Log::Error("没有找到SoundInfo配置");
    return m_SoundTable ? &*m_SoundTable : nullptr;
}

std::shared_ptr<const SoundInfo> GameConfigComponent::GetShippedSound(int32_t soundId) const {
    std::shared_ptr<const SoundInfo> row = m_SoundTable ? m_SoundTable->ValueOr(soundId, nullptr) : nullptr;
    if (!row) LogMissingRow(soundId, "SoundInfo");
    return row;
}

}  // namespace tavro
