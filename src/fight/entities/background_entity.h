#pragma once

#include "fight/framework/base_entity.h"

namespace tavro {

/// One of the three tiles of a background layer. It scrolls with the map and wraps round, so that they leave no gap.
class BackgroundEntity final : public BaseEntity {
public:
    void DoAwake() override;
    void DoUpdate(LFloat deltaTime) override;
    void DoDestroy() override;
    void ListState(StateFields& fields) const override;

    LFloat MoveSpeedRatio;  ///< Of the map's speed; negative scrolls up.
    LFloat ResetTarget;     ///< The line at which the tile wraps.
    LFloat ResetPosition;   ///< Where it then reappears.

    // For the view.
    LFloat FollowCameraRatio;
    bool FollowCameraScale = false;
};

}  // namespace tavro
