#pragma once

#include "core/record.h"
#include "platform/engine/geometry.h"

// Lets records that are read from content have these as fields.

namespace tavro {

TAVRO_RECORD(Vector2, x, y);
TAVRO_RECORD(Rect, X, Y, Width, Height);
TAVRO_RECORD(Color, R, G, B, A);

}  // namespace tavro
