#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/texture.h"
#include "platform/engine/scene/behaviour.h"

namespace tavro {

/// Draws the scene as seen straight on from its node's position, while it is running.
class Camera : public Behaviour {
public:
    /// The pixels of its target texture, or of the screen.
    Vector2 PixelSize() const;

    /// Half of what it sees, in world units.
    Vector2 HalfExtent() const;

    /// Pixels from the top left corner. `DrawOffset` does not count.
    Vector2 WorldToScreen(Vector2 point) const { return WorldToPixels(PixelSize()).Apply(point); }
    Vector2 ScreenToWorld(Vector2 pixel) const { return WorldToPixels(PixelSize()).Inverse().Apply(pixel); }
    Affine WorldToPixels(Vector2 pixelSize) const;

    /// Draws once, running or not, into a new texture that starts transparent.
    std::shared_ptr<Texture> Capture(int32_t width, int32_t height) const;

    float HalfHeight = 960;  ///< In world units.
    int32_t Depth = 0;       ///< Cameras with one target draw in rising depth.
    Color Background = Color::Black();
    std::shared_ptr<Texture> Target;  ///< From `Texture::MakeRenderTarget`; none for the screen.
    std::vector<std::string> Layers;  ///< The sorting layers that it sees; none for all.
    Vector2 DrawOffset{0, 0};         ///< Moves the picture but not the camera, for shakes.

    bool IsOverlay = false;               ///< Then it draws only where another camera stacks it.
    std::vector<SceneRef<Camera>> Stack;  ///< Overlay cameras that draw over this one, in order.

    bool PostProcessing = false;  ///< Only kept.
};

/// Stands for the post-processing effects of a scene. None is drawn: it can only be enabled and disabled.
class PostProcessVolume : public Behaviour {};

}  // namespace tavro
