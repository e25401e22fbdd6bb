#pragma once

#include <string>

#include "fight/framework/records/enums/entity_enums.h"

namespace tavro {

class IEntityView;

/// Shows, hides, plays or stops a named child of a bullet's or an enemy's view, if there is a view. An unknown type is
/// an out-of-range error even without one, so that the server's check fails where the player's fight did.
void ApplyChildOperation(IEntityView* view, BulletChildOperateType type, const std::string& childName);

}  // namespace tavro
