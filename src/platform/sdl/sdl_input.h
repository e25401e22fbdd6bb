#pragma once

#include "platform/engine/geometry.h"

namespace tavro {

class Input;

/// Reports SDL's waiting events, and answers false if one of them asks the program to end.
///
/// The window's size is given both in the desktop's points and in pixels; on a dense display they differ.
bool PollSdlEvents(Input& input, Vector2 sizeInPoints, Vector2 sizeInPixels);

}  // namespace tavro
