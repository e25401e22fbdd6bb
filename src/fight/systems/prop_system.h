#pragma once

#include "fight/framework/base_system.h"
#include "math/lvector2.h"

namespace tavro {

class PropEntity;

/// Makes and updates the pick-ups.
class PropSystem final : public BaseSystem {
public:
    /// For `CreateProp`: whoever gets there first may take it.
    static constexpr int AnyPlayer = -1;

    std::string_view ClassName() const override { return "PropSystem"; }
    void DoUpdate(LFloat deltaTime) override;

    /// Makes the prop, or the one that the level puts in its place. Gives null for a dragon pick-up when player 0 has
    /// no dragon. A prop that is taken as it starts comes back already destroyed.
    PropEntity* CreateProp(int propId, int instanceParameter, LVector2 startPos, int playerId);

private:
    int ReplaceForLevel(int propId) const;
    bool FirstPlayerOwnsDragon() const;
};

}  // namespace tavro
