#include "presentation/views/background_view.h"

#include "app/game_entry.h"
#include "app/screen/camera_component.h"
#include "fight/entities/background_entity.h"
#include "fight/framework/world_system.h"
#include "fight/systems/level_system.h"
#include "platform/engine/drawing/camera.h"
#include "presentation/game_view.h"
#include "presentation/views/view_effects.h"

namespace tavro {
namespace {

/// Up to this tick of a level's opening flight, a tile is not smoothed.
constexpr int32_t LastOpeningTick = 60;

}  // namespace

const BackgroundEntity& BackgroundView::BgData() const { return static_cast<const BackgroundEntity&>(*EntityData); }

void BackgroundView::UpdateByData(bool onShow, float elapseSeconds) {
    const BackgroundEntity& tile = BgData();
    const bool isOpening = WorldTick() <= LastOpeningTick && World->LevelSystem->HasStartAnim();
    SmoothTransform(tile.Transform.Pos, elapseSeconds, onShow || isOpening);

    // Counted from the camera's size, not from the middle of the field: layers are drawn to fit that.
    const float cameraShift = GameEntry::Camera->FightCamera->Owner().Position.x - m_GameView->GetCameraSize();
    GetNode().Position.x = cameraShift * tile.FollowCameraRatio.ToFloat();
    if (tile.FollowCameraScale) GetNode().Scale = Vector2(CameraZoom());
}

}  // namespace tavro
