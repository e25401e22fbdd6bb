#include "app/screen/camera_component.h"

#include <algorithm>

#include "app/screen/adaptation_behaviours.h"
#include "core/checked.h"
#include "platform/ui/ui.h"

namespace tavro {
namespace {

/// Where the cameras look until they are told otherwise: at the whole of the play field.
constexpr Vector2 FieldCentre{720, 1140};

}  // namespace

CameraComponent::CameraComponent(Node& parent) : m_Node(parent.AddChild("Cameras")) {
    StageCamera = &AddCamera("StageCamera", 0);
    FightCamera = &AddCamera("FightCamera", 1);
    AnimCamera = &AddCamera("AnimCamera", 0);
    LookPoint = &m_Node.AddChild("LookPoint");
    LookPoint->Position = FieldCentre;

    Node& fightNode = FightCamera->Owner();
    fightNode.Add<CameraController>().LookPoint = LookPoint;
    fightNode.Add<AdaptationProCamera2D>();
    fightNode.Add<PostProcessVolume>();
}

void CameraComponent::AddOverlay(Camera& baseCamera, Camera& overlayCamera) {
    overlayCamera.IsOverlay = true;
    const bool isStacked = std::ranges::count(baseCamera.Stack, &overlayCamera, &SceneRef<Camera>::Get) > 0;
    if (!isStacked) baseCamera.Stack.emplace_back(overlayCamera);
}

void CameraComponent::RemoveOverlay(Camera& baseCamera, Camera& overlayCamera) {
    std::erase_if(baseCamera.Stack, [&](const SceneRef<Camera>& stacked) { return stacked.Get() == &overlayCamera; });
    overlayCamera.IsOverlay = false;
}

std::shared_ptr<Texture> CameraComponent::GetScreenTexture() const {
    const Camera* camera = FightCamera && FightCamera->Owner().IsActive() ? FightCamera : StageCamera;
    const Vector2 size = Ui::Current().Root().Size();
    return Require(camera, "the stage camera").Capture(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
}

void CameraComponent::SetVolumeEnable(bool enable) {
    if (auto* volume = m_Node.GetInChildren<PostProcessVolume>(Search::IncludeInactive)) volume->SetEnabled(enable);
    if (auto* controller = m_Node.GetInChildren<CameraController>(Search::IncludeInactive)) {
        controller->GetCamera().PostProcessing = enable;
    }
}

void CameraComponent::OnAwake() {
    // On for a moment, so that its behaviours exist before the first fight sets them up.
    FightCamera->Owner().SetActive(true);
    FightCamera->Owner().SetActive(false);
    StageCamera->Owner().SetActive(true);
}

Camera& CameraComponent::AddCamera(std::string name, int32_t depth) {
    Node& node = m_Node.AddChild(std::move(name));
    node.SetActive(false);
    node.Position = FieldCentre;
    Camera& camera = node.Add<Camera>();
    camera.HalfHeight = FieldCentre.y;
    camera.Depth = depth;
    return camera;
}

}  // namespace tavro
