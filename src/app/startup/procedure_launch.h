#pragma once

#include "app/startup/procedure_base.h"

namespace tavro {

/// Shows the loading background, starts the channel, and waits until that is ready.
class ProcedureLaunch : public ProcedureBase {
    void OnEnter() override;
    void OnUpdate(const FrameTime& time) override;
};

}  // namespace tavro
