/*
 * Serves a loaded configuration to a fight that runs without presentation, and writes its replay
 * afterwards. PureServicesContainer registers the five services and hands the same PureConfig to
 * the configuration and resource services. The configuration service looks rows up in the table
 * that PureConfig builds on first use, while fight settings, assist heroes and enemy attributes
 * come straight from the loaded data.
 */
#include "fight/framework/pure/pure_services.h"

#include "core/checked.h"
#include "core/error.h"
#include "core/log.h"
#include "fight/framework/records/fight_server_config.h"
#include "fight/framework/replay_file.h"
#include "fight/framework/replay_name.h"
#include "fight/framework/services/simulator_service.h"

namespace tavro {

PureConfig::PureConfig(std::shared_ptr<const FightServerConfig> data) : m_Data(std::move(data)) {
    Require(m_Data, "the configuration");
}

const InfoTable& PureConfig::Rows() const {
    // If building the table throws, m_Rows stays empty, so the next call builds it again and
    // raises the same error.
    if (!m_Rows) m_Rows.emplace(m_Data->InfoList);
    return *m_Rows;
}

void PureConfigService::DoAwake(IServiceContainer& /*services*/) {
    // Asked for now, so that bad rows stop the fight's start.
    m_Config->Rows();
}

const FightConfig& PureConfigService::GetFightConfig() {
    return Require(m_Config->Data().FightConfig, "the configuration's FightConfig");
}

std::shared_ptr<const BaseInfo> PureConfigService::GetInfo(InfoKind kind, int32_t id) {
    auto row = m_Config->Rows().Find(kind, id);
    // A missing row is logged and null is returned, unlike the two lookups below, which throw.
    if (!row) LogMissingInfo(kind, id);
    return row;
}

std::shared_ptr<FightHeroData> PureConfigService::GetAssistHero(int32_t assistId) {
    const auto* hero = m_Config->Data().AssistHeroDic.Find(assistId);
    if (!hero) throw DataError("the configuration has no assist hero with id {0}", assistId);
    return *hero;
}

const EnemyAttributeData& PureConfigService::GetEnemyAttribute(int32_t id) {
    const auto* attributes = m_Config->Data().EnemyAttributeDataDic.Find(id);
    // Find gives a pointer to the stored pointer, so an unknown id and an entry holding null are
    // tested separately.
    if (!attributes || !*attributes) {
        throw DataError("the configuration has no enemy attribute template with id {0}", id);
    }
    return **attributes;
}

void PureResService::LoadConfig(InfoKind /*kind*/, int32_t /*infoId*/, std::function<void()> checkFunction) {
    // Runs before LoadConfig returns; the test is needed because calling an empty std::function
    // throws.
    if (checkFunction) checkFunction();
}

void PureResService::SaveReplay(const std::string& name) {
    if (SimulatorService->IsSimulating) return DebugService::LogWarning("can not save replay when simulating");
    const std::string path = m_ReplayFolder ? ReplayPathIn(*m_ReplayFolder, name) : name;
    SaveReplayFile(*this, m_Config->Data().EnemyAttributeDataDic, path);
}

PureServicesContainer::PureServicesContainer(const std::shared_ptr<const PureConfig>& config,
                                             std::optional<std::filesystem::path> replayFolder) {
    // Checked here because neither service constructor that receives the configuration tests it.
    Require(config, "the configuration");
    RegisterService(std::make_shared<PureNetworkService>());
    RegisterService(std::make_shared<PureConfigService>(config));
    RegisterService(std::make_shared<PureViewService>());
    RegisterService(std::make_shared<PureResService>(config, std::move(replayFolder)));
    RegisterService(std::make_shared<PureAudioService>());
}

}  // namespace tavro
