/*
 * Drives the fight camera: its zoom, its left and right limits, its shakes and the point it looks
 * at. TakeCamera must run first, since it stores the controller and the look point that the rest
 * works on. The zoom is a scale, set by the level or by ScaleCamera, times a size fitted to the
 * screen, and ApplyZoom hands it to the controller together with the limits. The look point
 * follows another path: UpdateCamera puts it at the local player's view plus a skew, which
 * MoveCamera shifts over time.
 */
#include <algorithm>

#include "app/game_entry.h"
#include "app/screen/adaptation_component.h"
#include "app/screen/camera_component.h"
#include "core/checked.h"
#include "fight/entities/game_player.h"
#include "fight/framework/game_logic.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/services.h"
#include "math/conversions.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/camera_controller.h"
#include "platform/ui/ui.h"
#include "presentation/game_view.h"
#include "presentation/helpers/missing_content.h"
#include "presentation/views/entity_logic_view.h"

namespace tavro {
namespace {

constexpr float FieldWidth = 1440;
constexpr float LookPointY = 1200;

float Seconds(int32_t milliseconds) { return static_cast<float>(milliseconds) / 1000; }

float ScreenRatio() { return GameEntry::Adaptation->ActualRatio; }

/// The boundaries, about the middle of the field, that just hold what a wide screen sees at that zoom.
Vector2 WideScreenBoundary(float zoom) {
    // The camera's size counts as half the visible height, so twice the size times the screen's
    // ratio is the visible width. If that comes to 1640, the overhang is 100 and the limits are
    // -100 and 1540; if it comes to 1240, they are 100 and 1340. The middle is 720 either way.
    const float visibleWidth = zoom * GameView::DefaultCameraSize * ScreenRatio() * 2;
    const float overhang = (visibleWidth - FieldWidth) / 2;
    return {-overhang, FieldWidth + overhang};
}

}  // namespace

void GameView::TakeCamera() {
    const CameraComponent& cameras = *GameEntry::Camera;
    const Camera& camera = Require(cameras.FightCamera, "the fight camera");
    m_CameraController = &Require(camera.Owner().Get<CameraController>(), "the fight camera's controller");
    m_LookPoint = &Require(cameras.LookPoint, "the fight camera's look point");
}

void GameView::FrameOpening() {
    const bool isPvp = m_LevelInfo && m_LevelInfo->LevelSpecialMode == LevelSpecialMode::Pvp;
    m_CameraScaleTarget = isPvp ? 1 : LevelStartCameraSize / DefaultCameraSize;
    // The scale and the limits must both be set before ResizeCamera, which applies them at once
    // through ApplyZoom.
    m_TargetBoundary =
        ToWholeUnits(isPvp ? FightConfig->LevelNormalCameraBoundary : FightConfig->LevelStartCameraBoundary);
    ResizeCamera();

    m_LookPoint->Position = {ToWholeUnits(FightConfig->PlayerStartPosition).x, LookPointY};
    m_CameraController->CenterOnLookPoint();
}

void GameView::ResizeCamera() {
    if (!m_GameLogic) return;
    // A narrow screen sees more height, so that it still sees the whole width of the design.
    const float ratio = ScreenRatio();
    // Size times ratio stays at DefaultCameraSize times FightDesignRatio on a narrow screen: at
    // half the design's ratio the size doubles.
    m_CameraSize = ratio < FightDesignRatio ? DefaultCameraSize * FightDesignRatio / ratio : DefaultCameraSize;
    ApplyZoom(0);
}

void GameView::ScaleCamera(LFloat scaleTarget, int32_t scaleTime) {
    if (!m_GameLogic) return;
    m_CameraScaleTarget = scaleTarget.ToFloat();
    ApplyZoom(scaleTime);
}

void GameView::ApplyZoom(int32_t time) {
    m_CameraController->ZoomTo(m_CameraScaleTarget * m_CameraSize, Seconds(time));
    // The limits are sent again even though they have not changed, because on a wide screen they
    // are worked out from the zoom scale.
    SetCameraBoundary(m_TargetBoundary.x, m_TargetBoundary.y, time);
}

void GameView::SetCameraBoundary(float left, float right, int32_t time) {
    if (!m_GameLogic) return;
    // Keeps the limits that were asked for, not the wide screen's replacement, so that a later
    // ApplyZoom can choose afresh if the screen's ratio has changed.
    m_TargetBoundary = {left, right};
    const Vector2 boundary =
        ScreenRatio() > FightDesignRatio ? WideScreenBoundary(m_CameraScaleTarget) : m_TargetBoundary;
    if (time > 0) return TweenBoundary(boundary, Seconds(time));
    // A tween that is under way is not cancelled, and goes on to its own end.
    m_CameraController->Boundaries = {boundary.x, boundary.y};
}

void GameView::TweenBoundary(Vector2 target, float seconds) {
    // Set before the tween starts, because its steps compare their own target with this one. A
    // later tween to another target thereby silences the earlier one, whose steps go on but no
    // longer write.
    m_TweenTargetBoundary = target;
    const CameraController::Limits present = m_CameraController->Boundaries.value_or(CameraController::Limits{});
    // The weak pointer keeps a running tween from prolonging the view's life; once the view or its
    // fight is gone, the steps do nothing.
    const auto onStep = [self = weak_from_this(), target](Vector2 boundary) {
        const auto view = self.lock();
        const bool isStillWanted = view && view->m_GameLogic && view->m_TweenTargetBoundary == target;
        if (isStillWanted) view->m_CameraController->Boundaries = {boundary.x, boundary.y};
    };
    Ui::Current().Tweens.To(Vector2(present.Left, present.Right), target,
                            {.Seconds = seconds, .Ease = TweenEase::QuadInOut}, onStep);
}

void GameView::ShakeCamera(const std::string& shakeName) {
    if (!m_GameLogic || !IsShowShake) return;
    if (!m_CameraController->ShakePresets.contains(shakeName)) {
        return ReportMissingContent("the fight camera", "shake preset", shakeName);
    }
    m_CameraController->Shake(shakeName);
}

void GameView::MoveCamera(LVector2 moveTarget, int32_t moveTime) {
    m_MoveCameraRemainTime = Seconds(std::max(moveTime, 0));
    // The target is a skew from the followed point, not a place on the field. From a skew of 0 to
    // 300 in 1500 milliseconds gives 200 units a second. A time of zero or less ends a move under
    // way and leaves the skew as it is, without dividing by zero.
    m_MoveCameraSpeed = moveTime > 0 ? (ToVector2(moveTarget) - m_LookPointSkew) / m_MoveCameraRemainTime : Vector2(0);
}

void GameView::AdvanceCameraMove(float seconds) {
    // Cut to the time that is left, so that a long frame does not overshoot: with 0.1 seconds to
    // go, a frame of 0.25 moves the skew for 0.1.
    const float step = std::min(seconds, m_MoveCameraRemainTime);
    m_MoveCameraRemainTime -= step;
    m_LookPointSkew += m_MoveCameraSpeed * step;
}

void GameView::UpdateCamera(float elapseSeconds) {
    // The move comes first, so that this frame's look point already includes it. A fight must be
    // present, since LocalPlayerViewX reads m_GameLogic without a check.
    AdvanceCameraMove(elapseSeconds);
    m_LookPoint->Position = Vector2(LocalPlayerViewX(), LookPointY) + m_LookPointSkew;
}

// The view's, not the entity's: it is smoothed and, in a multiplayer fight, predicted.
float GameView::LocalPlayerViewX() const {
    for (const GamePlayer* player : m_GameLogic->GameStateService->GetEntities<GamePlayer>()) {
        const auto* const view = dynamic_cast<const EntityLogicView*>(player->EntityView);
        if (view && player->PlayerId == m_GameLogic->SimulatorService->LocalPlayerId) return view->GetNode().Position.x;
    }
    // Without a local player that has such a view, the camera looks at the left edge of the field,
    // plus the skew.
    return 0;
}

void GameView::SettleCamera() {
    ApplyZoom(0);
    m_CameraController->StopShaking();
    // Passing all the remaining time completes the move in one step; the look point itself follows
    // at the next UpdateCamera.
    AdvanceCameraMove(m_MoveCameraRemainTime);
}

Vector2 GameView::ToScreen(LVector2 pos) const { return m_CameraController->GetCamera().WorldToScreen(ToVector2(pos)); }

}  // namespace tavro
