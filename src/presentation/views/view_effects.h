#pragma once

// Looks that several kinds of view share.

#include <cstdint>
#include <string>

#include "fight/framework/records/enums/entity_enums.h"
#include "math/lvector2.h"

namespace tavro {

class BaseEntity;

/// A view shown under an id this far above that of a predicted hero or ship is its shadow copy: a dark figure at the
/// position of the logic.
inline constexpr int32_t ShadowCopyIdOffset = 100000;
/// How far behind its place in the sorting order a shadow copy is drawn.
inline constexpr int32_t ShadowCopyOrderOffset = 10;

// The animations that every hero and every wing has.
inline constexpr const char* ANIMATION_IDLE = "idle";
inline constexpr const char* ANIMATION_LEFT = "left";
inline constexpr const char* ANIMATION_RIGHT = "right";

/// How a fighter trembles when it is hit.
struct DamageShake {
    int32_t Count = 0;     ///< Swings.
    int32_t Duration = 0;  ///< Milliseconds.
    int32_t Range = 0;

    /// How far aside it is drawn with that many milliseconds left.
    LVector2 OffsetAt(LFloat remainTime) const;
};

/// Whether the entity is the local player's, in a fight whose ticks come from a server.
bool IsPredicted(const BaseEntity& entity);

/// The opacity of a hero or a ship: half while the heroes are invisible, and blinking as that runs out.
float InvisibilityAlpha(const BaseEntity& entity);

/// The animation of a hero or a wing that is level or leans; empty for any other state.
std::string LeanAnimation(AnimationStateType state);

/// How much the fight camera sees, as a multiple of what it sees by design.
float CameraZoom();

}  // namespace tavro
