#include "app/screen/adaptation_component.h"

#include "platform/engine/engine.h"

namespace tavro {

void AdaptationComponent::Init() {
    DefaultRatio = static_cast<float>(DefaultWidth) / static_cast<float>(DefaultHeight);
    RefreshData();
}

void AdaptationComponent::RefreshData() {
    const Vector2 size = Engine::Current().Screen.Size();
    ActualRatio = size.x / size.y;
    WideMode = ActualRatio > 1;
    OnScreenResize.Raise();
}

void AdaptationComponent::OnUpdate(const FrameTime& /*time*/) {
    const Vector2 size = Engine::Current().Screen.Size();
    if (size == ScreenSize) return;
    ScreenSize = size;
    RefreshData();
}

}  // namespace tavro
