#pragma once

#include <memory>

#include "fight/combat/buffs/base_buff.h"

namespace tavro::BuffFactory {

/// A new, uninitialised buff of that kind. Throws OutOfRangeError for an unknown kind.
std::shared_ptr<BaseBuff> CreateBuff(BuffType type);

}  // namespace tavro::BuffFactory
