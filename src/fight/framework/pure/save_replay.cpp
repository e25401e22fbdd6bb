/*
 * Turns down a request to save a replay: during simulation it logs a warning and returns,
 * otherwise it throws, naming the replay.
 */
#include "core/error.h"
#include "core/log.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/services.h"

namespace tavro {

void PureResService::SaveReplay(const std::string& name) {
    if (SimulatorService->IsSimulating) return DebugService::LogWarning("can not save replay when simulating");
    throw InvalidOperationError("cannot save '{0}.replay': replay files are not written yet", name);
}

}  // namespace tavro
