#pragma once

#include "fight/framework/base_system.h"

namespace tavro {

/// Runs the controllers of the human players at the end of the tick. An AI player runs its own, before it moves.
class AutoFightSystem final : public BaseSystem {
public:
    std::string_view ClassName() const override { return "AutoFightSystem"; }
    void DoUpdate(LFloat deltaTime) override;

    /// Whether some controller is about to decide, and so needs its sensors tested.
    bool NeedCheckCollision() const;
};

}  // namespace tavro
