#pragma once

#include "platform/framework/procedure_machine.h"

namespace tavro {

/// A step of the start-up:
///
///     Launch -> GetConfig -> [CheckVersion -> UpdateResource ->] ILRuntime
///
/// A step that fails never tries again by itself: it shows the confirm window, and waits for the button.
class ProcedureBase : public Procedure {};

}  // namespace tavro
