/*
 * While enabled, a callback in the camera phase advances the zoom, centres the node and then sums
 * the running shakes. That order counts: centring limits the node by the half-width that the zoom
 * has just set. Shakes go into the camera's DrawOffset and not into the node's position, so they
 * never disturb the centring.
 */
#include "platform/engine/drawing/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/error.h"
#include "core/log.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/engine.h"

namespace tavro {
namespace {

// The slope is zero at both ends, so a zoom starts and stops gently: 0.25 gives 0.0625 * 2.5 =
// 0.15625, and 0.5 gives 0.5.
float EaseInOut(float fraction) { return fraction * fraction * (3 - 2 * fraction); }

float ClampCentre(float x, float halfWidth, const CameraController::Limits& limits) {
    const float leftmost = limits.Left + halfWidth;
    const float rightmost = limits.Right - halfWidth;
    // With limits of 0 and 1000, a half-width of 300 keeps the centre within 300 to 700. One of
    // 600 would cross the bounds, which std::clamp does not permit, so the middle, 500, is taken.
    return leftmost < rightmost ? std::clamp(x, leftmost, rightmost) : (limits.Left + limits.Right) / 2;
}

/// The two axes swing at rates that share no rhythm, which looks random without being so.
Vector2 Swing(const ShakePreset& preset, float age) {
    const float angle = 2 * std::numbers::pi_v<float> * preset.Frequency * age;
    return preset.Amplitude * Vector2(std::sin(angle), std::cos(angle * 0.77f));
}

}  // namespace

Camera& CameraController::GetCamera() const {
    Camera* const camera = Owner().Get<Camera>();
    if (!camera) throw InvalidOperationError("the node '{0}' has no camera to control", Owner().Name);
    return *camera;
}

void CameraController::OnEnable() {
    Engine& engine = Engine::Current();
    m_EveryFrame = engine.On(FramePhase::Camera, [this, &engine] {
        AdvanceZoom(engine.Time.Delta);
        CenterOnLookPoint();
        AdvanceShakes(engine.Time.Delta);
    });
}

void CameraController::OnDisable() {
    m_EveryFrame.Cancel();
    StopShaking();
}

void CameraController::CenterOnLookPoint() {
    Vector2 centre = LookPoint ? LookPoint->WorldPosition() : Owner().WorldPosition();
    if (Boundaries) centre.x = ClampCentre(centre.x, GetCamera().HalfExtent().x, *Boundaries);
    Owner().SetWorldPosition(centre);
}

void CameraController::ZoomTo(float halfHeight, float seconds) {
    m_Zoom = Zoom{.From = GetCamera().HalfHeight, .To = halfHeight, .Duration = seconds};
    // A step of no time applies a zoom without duration at once, since an age of 0 is not below
    // it. A longer zoom stays at its starting value until the next frame.
    AdvanceZoom(0);
}

void CameraController::AdvanceZoom(float seconds) {
    if (!m_Zoom) return;
    m_Zoom->Age += seconds;
    if (m_Zoom->Age < m_Zoom->Duration) {
        GetCamera().HalfHeight = Lerp(m_Zoom->From, m_Zoom->To, EaseInOut(m_Zoom->Age / m_Zoom->Duration));
    } else {
        GetCamera().HalfHeight = m_Zoom->To;
        m_Zoom.reset();
    }
}

void CameraController::Shake(const std::string& presetName) { StartShake(presetName, false); }

void CameraController::StartConstantShake(const std::string& presetName) {
    StopConstantShake(0);
    StartShake(presetName, true);
}

void CameraController::StartShake(const std::string& presetName, bool isConstant) {
    const auto preset = ShakePresets.find(presetName);
    if (preset == ShakePresets.end()) return Log::Warning("there is no shake preset '{0}'", presetName);
    m_Shakes.push_back({.Preset = preset->second, .IsConstant = isConstant});
}

void CameraController::StopConstantShake(float fadeSeconds) {
    for (RunningShake& shake : m_Shakes) {
        // The running shake has its own copy of the preset, so the entry in ShakePresets keeps its
        // duration. FadeAge stood still while the shake was constant, so the fade starts from full
        // strength.
        if (std::exchange(shake.IsConstant, false)) shake.Preset.Duration = fadeSeconds;
    }
}

void CameraController::StopShaking() {
    m_Shakes.clear();
    // The node may have no camera here, for which GetCamera would throw.
    if (Camera* camera = Owner().Get<Camera>()) camera->DrawOffset = {0, 0};
}

void CameraController::AdvanceShakes(float seconds) {
    for (RunningShake& shake : m_Shakes) {
        shake.Age += seconds;
        if (!shake.IsConstant) shake.FadeAge += seconds;
    }
    // Finished shakes must go before the strengths are worked out: those left have a FadeAge below
    // their Duration, so the division below is never by zero. At 0.1 of 0.3 seconds, a shake has
    // two thirds of its strength.
    std::erase_if(m_Shakes, [](const RunningShake& shake) {
        return !shake.IsConstant && shake.FadeAge >= shake.Preset.Duration;
    });

    Vector2 offset(0, 0);
    for (const RunningShake& shake : m_Shakes) {
        const float strength = shake.IsConstant ? 1 : 1 - shake.FadeAge / shake.Preset.Duration;
        offset += Swing(shake.Preset, shake.Age) * strength;
    }
    // Written even when no shake is left, which brings the picture back to rest.
    GetCamera().DrawOffset = offset;
}

}  // namespace tavro
