#pragma once

#include <cstdint>

#include "platform/engine/geometry.h"
#include "platform/engine/scene/behaviour.h"

// Layout and sorting settings for a piece of the scene that serves as a screen of its own. They are only kept: every
// screen that is drawn belongs to the UI layer, which scales and sorts by itself.

namespace tavro {

class Canvas : public Behaviour {
public:
    bool OverridesSorting = false;
    int32_t SortingOrder = 0;

    // Its rectangle within its parent's.
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 AnchoredPosition{0, 0};
    Vector2 SizeDelta{100, 100};
};

/// Marks a canvas as one that takes touches.
class CanvasHitTest : public Behaviour {};

class CanvasScaler : public Behaviour {
public:
    bool ScalesWithScreen = false;
    Vector2 ReferenceResolution{800, 600};
    float MatchHeight = 0;  ///< 0 keeps the reference width in view, and 1 the reference height.
};

}  // namespace tavro
