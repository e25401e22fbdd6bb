/*
 * Reports a missing configuration row either by logging an error and returning, or by throwing one
 * that ends the lookup.
 */
#include "fight/framework/services/game_config_service.h"

#include "core/error.h"
#include "core/log.h"

namespace tavro {

void IGameConfigService::LogMissingInfo(InfoKind kind, int32_t id) {
    DebugService::LogError("没有找到id:{0}的{1}配置", id, kind);
}

void IGameConfigService::ThrowMissingInfo(InfoKind kind, int32_t id) {
    throw DataError("the configuration has no {0} with id {1}", kind, id);
}

}  // namespace tavro
