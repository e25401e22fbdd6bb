#pragma once

#include <string>
#include <vector>

#include "fight/framework/records/base_info.h"
#include "math/lfloat.h"

namespace tavro {

/// One layer of a scrolling background.
struct BgLayerInfo {
    LFloat Height;             ///< Of each of the layer's three tiles.
    LFloat MoveSpeedRatio;     ///< Of the map's speed; negative scrolls the other way.
    LFloat FollowCameraRatio;  ///< How far the layer follows the camera sideways.
    bool FollowCameraScale = false;
};
TAVRO_RECORD(BgLayerInfo, Height, MoveSpeedRatio, FollowCameraRatio, FollowCameraScale);

/// The scrolling background of a level.
struct BackgroundInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::BackgroundInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return BackgroundId; }

    int32_t BackgroundId = 0;
    std::string BackgroundName;
    std::vector<BgLayerInfo> BgLayerInfoList;
};
TAVRO_RECORD(BackgroundInfo, BackgroundId, BackgroundName, BgLayerInfoList);

}  // namespace tavro
