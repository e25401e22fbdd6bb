#pragma once

#include <string>

#include "core/log.h"
#include "platform/framework/procedure_machine.h"

namespace tavro {

/// A step of the start-up:
///
///     Launch -> GetConfig -> [CheckVersion -> UpdateResource ->] ILRuntime
///
/// A step that fails never tries again by itself: it shows the confirm window, and waits for the button.
class ProcedureBase : public Procedure {
protected:
    /// Logs, after a failure's own line, what the user can do about it, when the build says that. An error, so that a
    /// client without a display, where nobody can press the window's button, ends on it.
    static void Advise(const std::string& advice) {
        if (!advice.empty()) Log::Error("{0}", advice);
    }
};

}  // namespace tavro
