/*
 * Answers the fight's questions about configuration, from the application or from a replay. The
 * first service asks the application and keeps what it gets. The second reads the replay that
 * `DoAwake` takes over, so it must have awoken before it is asked, and turns to the first only for
 * rows that the replay lacks.
 */
#include "presentation/services/config_services.h"

#include "app/game_entry.h"
#include "core/checked.h"
#include "core/error.h"
#include "fight/framework/records/game_replay.h"
#include "fight/framework/services/const_state_service.h"
#include "hotupdate/config/game_config_component.h"
#include "hotupdate/game_bridge_component.h"
#include "presentation/fight_component.h"

namespace tavro {

const FightConfig& UnityGameConfigService::GetFightConfig() {
    if (!m_FightConfig) m_FightConfig = GameEntry::GameConfig->GetFightConfig();
    return Require(m_FightConfig, "the application's FightConfig");
}

bool UnityGameConfigService::HasInfo(InfoKind kind, int32_t id) { return GameEntry::GameConfig->HasInfo(kind, id); }

std::shared_ptr<const BaseInfo> UnityGameConfigService::GetInfo(InfoKind kind, int32_t id) {
    // The lookup creates an empty slot that the next line fills. A row that was not found leaves
    // it null, so the application is asked again next time.
    auto& row = m_Rows[{kind, id}];
    if (!row) row = GameEntry::GameConfig->GetInfo(kind, id);
    return row;
}

std::shared_ptr<FightHeroData> UnityGameConfigService::GetAssistHero(int32_t assistId) {
    return GameEntry::GameBridge->GetAssistHero(assistId);
}

const EnemyAttributeData& UnityGameConfigService::GetEnemyAttribute(int32_t id) {
    auto& attributes = m_EnemyAttributes[id];
    if (!attributes) attributes = GameEntry::Fight->GetEnemyAttribute(id);
    // Callers get a reference, which cannot stand for a missing template, so this throws where
    // `GetInfo` answers null.
    if (!attributes) throw DataError("the application has no enemy attribute template with id {0}", id);
    return *attributes;
}

void UnityReplayConfigService::DoAwake(IServiceContainer& /*services*/) {
    // Has to be set first, since `Replay()` on the next line reads it.
    m_Replay = ConstStateService->GameReplay;
    m_InfoDictionary = InfoTable(Replay().InfoList);
}

const GameReplay& UnityReplayConfigService::Replay() const { return Require(m_Replay, "the replay"); }

const FightConfig& UnityReplayConfigService::GetFightConfig() {
    return Require(Replay().FightConfig, "the replay's FightConfig");
}

std::shared_ptr<const BaseInfo> UnityReplayConfigService::GetInfo(InfoKind kind, int32_t id) {
    auto row = m_InfoDictionary.Find(kind, id);
    // The replay's own row wins over the application's, so a fight is replayed with the values it
    // carries. A miss is logged only when both lack the row, and the caller then gets null.
    if (!row) row = UnityGameConfigService::GetInfo(kind, id);
    if (!row) LogMissingInfo(kind, id);
    return row;
}

std::shared_ptr<FightHeroData> UnityReplayConfigService::GetAssistHero(int32_t assistId) {
    // There is no fallback to the application here: a hero that is not in the replay is answered
    // with null.
    return Replay().AssistHeroDic.ValueOr(assistId, nullptr);
}

const EnemyAttributeData& UnityReplayConfigService::GetEnemyAttribute(int32_t id) {
    // The application is not asked here either, so a template missing from the replay ends in an
    // error even if the application has one with that id.
    const auto attributes = Replay().EnemyAttributeDataDic.ValueOr(id, nullptr);
    if (!attributes) throw DataError("the replay has no enemy attribute template with id {0}", id);
    return *attributes;
}

}  // namespace tavro
