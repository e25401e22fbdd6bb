#pragma once

#include <memory>
#include <string>

#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/camera_controller.h"
#include "platform/framework/app_component.h"

namespace tavro {

/// The application's cameras. Each is switched on and off through its node.
class CameraComponent : public AppComponent {
public:
    /// Builds the cameras below `parent`.
    explicit CameraComponent(Node& parent);

    void AddOverlay(Camera& baseCamera, Camera& overlayCamera);
    void RemoveOverlay(Camera& baseCamera, Camera& overlayCamera);

    /// What the fight camera sees, or the stage camera outside a fight, at the size of the UI.
    std::shared_ptr<Texture> GetScreenTexture() const;

    /// Switches post-processing.
    void SetVolumeEnable(bool enable);

    Camera* FightCamera = nullptr;  ///< Its node carries the `CameraController`.
    Camera* StageCamera = nullptr;  ///< Of the menus.
    Camera* AnimCamera = nullptr;   ///< Draws previews into a texture.
    Node* LookPoint = nullptr;      ///< What the fight camera follows.

private:
    void OnAwake() override;
    Camera& AddCamera(std::string name, int32_t depth);

    Node& m_Node;
};

}  // namespace tavro
