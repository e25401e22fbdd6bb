#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/signal.h"
#include "platform/framework/app_component.h"

namespace tavro {

/// Knows the shape of the screen and the one the game was designed for, and tells when the screen changes.
class AdaptationComponent : public AppComponent {
public:
    void Init();
    /// Measures the screen and raises `OnScreenResize`.
    void RefreshData();

    int32_t DefaultWidth = 1080;
    int32_t DefaultHeight = 1920;
    float DefaultRatio = 0;  ///< Width over height.
    float ActualRatio = 0;
    bool WideMode = false;     ///< The screen is wider than it is tall.
    Vector2 ScreenSize{0, 0};  ///< At the last resize. Being zero at first, it makes the first frame one.
    Signal<> OnScreenResize;

private:
    void OnUpdate(const FrameTime& time) override;
};

}  // namespace tavro
