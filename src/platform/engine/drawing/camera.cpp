/*
 * Maps world units to the pixels of a camera's target or the screen, and renders one camera into a
 * new texture through a compositor of its own. HalfHeight fixes the height in view, and the width
 * follows from the picture's aspect ratio.
 */
#include "platform/engine/drawing/camera.h"

#include "platform/engine/backend.h"
#include "platform/engine/drawing/compositor.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/node.h"

namespace tavro {

Vector2 Camera::PixelSize() const { return Target ? Target->Size() : Engine::Current().Screen.Size(); }

Vector2 Camera::HalfExtent() const {
    const Vector2 pixels = PixelSize();
    return {HalfHeight * pixels.x / pixels.y, HalfHeight};
}

Affine Camera::WorldToPixels(Vector2 pixelSize) const {
    const float pixelsPerUnit = pixelSize.y / (2 * HalfHeight);
    // The node lands in the middle of the picture and y flips to run down. With a HalfHeight of
    // 960 and 1920 pixels of height, one unit is one pixel.
    return Affine::Of(pixelSize / 2.0f, 0, {pixelsPerUnit, -pixelsPerUnit}) * Affine::Of(-Owner().WorldPosition());
}

std::shared_ptr<Texture> Camera::Capture(int32_t width, int32_t height) const {
    Engine& engine = Engine::Current();
    Compositor compositor(engine);
    const auto passes = compositor.ComposeView(*this, Vector2(width, height));
    return std::make_shared<Texture>(engine.Backend.Capture(passes, width, height));
}

}  // namespace tavro
