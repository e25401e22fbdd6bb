/*
 * Computes looks from the state of the fight: a hit's sideways shake, the opacity of invisible
 * heroes, the name of a leaning animation and the camera's zoom. The functions keep no state, so
 * each call depends only on its arguments and the current world or camera.
 */
#include "presentation/views/view_effects.h"

#include <cmath>
#include <numbers>

#include "app/game_entry.h"
#include "app/screen/camera_component.h"
#include "fight/framework/base_entity.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "fight/systems/hero_system.h"
#include "math/lmath.h"
#include "platform/engine/drawing/camera.h"
#include "presentation/game_view.h"

namespace tavro {

LVector2 DamageShake::OffsetAt(LFloat remainTime) const {
    if (remainTime <= 0) return {};
    // The time left runs from `Duration` down to 0, and the sine is zero at both ends, so the
    // shake starts and ends in place. With one swing and a quarter of the time left, the offset is
    // the full `Range`.
    return {LMath::Sin(2 * Count * LMath::PI * (remainTime / Duration)) * Range, LFloat::zero};
}

bool IsPredicted(const BaseEntity& entity) {
    const WorldSystem& world = *entity.World;
    return world.ConstStateService->FightMode == FightMode::Multi &&
           entity.PlayerId == world.SimulatorService->LocalPlayerId;
}

float InvisibilityAlpha(const BaseEntity& entity) {
    const HeroSystem& heroes = *entity.World->HeroSystem;
    if (!heroes.IsInvisible()) return 1;

    const FightConfig& config = *entity.FightConfig;
    const LFloat remain = heroes.GetInvisibleRemainTime();
    if (remain > config.InvisibleFadeTime) return 0.5f;

    // The blinking, unlike its start, goes by the whole parts of the two settings.
    const float fadedSeconds = static_cast<float>(config.InvisibleFadeTime.ToInt()) - remain.ToFloat();
    const float halfBlinks = fadedSeconds * static_cast<float>(config.InvisibleFadeSpeed.ToInt());
    // This continues from the steady half: at 0 half blinks the cosine is 1 and the opacity 0.5.
    // With a fade time of 2, a speed of 4 and 1.75 seconds left, it is one half blink, and the
    // opacity peaks at 1.
    return 1 - 0.25f * (1 + std::cos(halfBlinks * std::numbers::pi_v<float>));
}

std::string LeanAnimation(AnimationStateType state) {
    switch (state) {
        case AnimationStateType::Idle: return ANIMATION_IDLE;
        case AnimationStateType::Left: return ANIMATION_LEFT;
        case AnimationStateType::Right: return ANIMATION_RIGHT;
        default: return {};
    }
}

float CameraZoom() { return GameEntry::Camera->FightCamera->HalfHeight / GameView::DefaultCameraSize; }

}  // namespace tavro
