#pragma once

#include <variant>

#include "fight/framework/service_container.h"
#include "fight/framework/services.h"
#include "hotupdate/bindings/bindings.h"
#include "presentation/services/anim_services.h"

namespace tavro {

using ScriptService = std::variant<IConstStateService*, IInputService*, ISimulatorService*, IGameConfigService*,
                                   IResService*, AnimViewService*>;

/// The service that a script names by its class, as in `services:GetService(IInputService)`.
ScriptService GetServiceForScript(const IServiceContainer& services, const ScriptClass& type);

/// The kind of row that a script names by its class, as in `config:GetInfo(EnemyInfo, 1001)`.
InfoKind InfoKindOf(const ScriptClass& type);

/// Keeps the memory of a fight, and lets a handle be used until the fight is destroyed.
ScriptHold HoldFight(IServiceContainer& services);

}  // namespace tavro
