#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "fight/framework/info_table.h"
#include "fight/framework/pure/pure_view_service.h"
#include "fight/framework/service_container.h"
#include "fight/framework/services/game_config_service.h"
#include "fight/framework/services/presentation_services.h"

// The services of a fight without any presentation.
namespace tavro {

/// The configuration of headless fights. Share one among them: its rows are filed once, by the first fight to start.
class PureConfig {
public:
    explicit PureConfig(std::shared_ptr<const FightServerConfig> data);

    const FightServerConfig& Data() const { return *m_Data; }
    /// Raises the errors of `InfoTable`, each time it is asked.
    const InfoTable& Rows() const;

private:
    std::shared_ptr<const FightServerConfig> m_Data;
    mutable std::optional<InfoTable> m_Rows;
};

/// Serves the rows of a loaded configuration, all of which are always present.
class PureConfigService : public BaseService, public IGameConfigService {
public:
    explicit PureConfigService(std::shared_ptr<const PureConfig> config) : m_Config(std::move(config)) {}

    std::string_view ClassName() const override { return "PureConfigService"; }
    void DoAwake(IServiceContainer& services) override;

    const FightConfig& GetFightConfig() override;
    bool HasInfo(InfoKind, int32_t) override { return true; }
    std::shared_ptr<const BaseInfo> GetInfo(InfoKind kind, int32_t id) override;
    /// Raises a data error when there is no such hero.
    std::shared_ptr<FightHeroData> GetAssistHero(int32_t assistId) override;
    const EnemyAttributeData& GetEnemyAttribute(int32_t id) override;

private:
    std::shared_ptr<const PureConfig> m_Config;
};

/// Loads nothing, and so never starts the simulation: the caller does.
class PureResService : public BaseService, public IResService {
public:
    /// With a replay folder, a replay is saved by its name into that folder, and a name that leads out of it is
    /// refused. Without one, the name is the path to save to, as the operator of a check gives it.
    explicit PureResService(std::shared_ptr<const PureConfig> config,
                            std::optional<std::filesystem::path> replayFolder = std::nullopt)
        : m_Config(std::move(config)), m_ReplayFolder(std::move(replayFolder)) {}

    std::string_view ClassName() const override { return "PureResService"; }

    void LoadGameResource() override {}
    void LoadConfig(InfoKind kind, int32_t infoId, std::function<void()> checkFunction) override;
    void CheckAllLoadComplete() override {}
    /// Only logs a warning while the fight is still simulating.
    void SaveReplay(const std::string& name) override;
    void DoUpdate(float) override {}

private:
    std::shared_ptr<const PureConfig> m_Config;
    std::optional<std::filesystem::path> m_ReplayFolder;
};

class PureNetworkService : public BaseService, public INetworkService {
public:
    std::string_view ClassName() const override { return "PureNetworkService"; }

    void SendLoadingProgress(int32_t) override {}
    void SendInput(const PlayerInput&) override {}
    void SendGetMissTick(int32_t) override {}
    void SendHashCodes(int32_t, const std::vector<int32_t>&, int32_t, int32_t) override {}
    void StartSendPing() {}
};

class PureAudioService : public BaseService, public IAudioService {
public:
    std::string_view ClassName() const override { return "PureAudioService"; }

    void PlayMusic(int32_t) override {}
    void PlaySound(int32_t) override {}
    void PlaySound(FightSoundDefine) override {}
};

class PureServicesContainer : public BaseGameServicesContainer {
public:
    /// `replayFolder` is `PureResService`'s.
    explicit PureServicesContainer(const std::shared_ptr<const PureConfig>& config,
                                   std::optional<std::filesystem::path> replayFolder = std::nullopt);
};

}  // namespace tavro
