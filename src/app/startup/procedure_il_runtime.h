#pragma once

#include "app/startup/procedure_base.h"
#include "platform/engine/signal.h"

namespace tavro {

/// The hand-over: shows the login picture and starts the hot-update code. It stays current for the rest of the run.
class ProcedureILRuntime : public ProcedureBase {
    void OnEnter() override;
    void OnLeave() override { m_UpdateFailures.Cancel(); }

    Subscription m_UpdateFailures;
};

}  // namespace tavro
