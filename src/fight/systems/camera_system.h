#pragma once

#include "fight/framework/base_system.h"

namespace tavro {

/// Starts and updates the camera scripts.
class CameraSystem final : public BaseSystem {
public:
    std::string_view ClassName() const override { return "CameraSystem"; }
    void DoUpdate(LFloat deltaTime) override;

    /// Id 0 means no script.
    void CreateCameraEvent(int id);
};

}  // namespace tavro
