#pragma once

#include "platform/engine/scene/behaviour.h"

namespace tavro {

/// Marks the node of an enemy whose movement a designer is trying out. It does nothing.
class EnemyMoveTest : public Behaviour {};

}  // namespace tavro
