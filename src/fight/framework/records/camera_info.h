#pragma once

#include <string>
#include <vector>

#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enums/level_enums.h"
#include "math/lvector2.h"

namespace tavro {

/// One step of a camera script. Only the fields of its type are read; times are milliseconds.
struct CameraEventInfo {
    int32_t ActiveDelay = 0;  ///< From the start of the script.
    CameraEventType EventType = CameraEventType::Scale;
    LFloat ScaleTarget;
    int32_t ScaleTime = 0;
    std::string ShakeName;  ///< Names a shake preset.
    LVector2 MoveTarget;
    int32_t MoveTime = 0;
    LVector2 Boundary;  ///< Left in x, right in y.
    int32_t BoundaryTime = 0;
};
TAVRO_RECORD(CameraEventInfo, ActiveDelay, EventType, ScaleTarget, ScaleTime, ShakeName, MoveTarget, MoveTime, Boundary,
             BoundaryTime);

/// A camera script.
struct CameraInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::CameraInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return CameraId; }

    int32_t CameraId = 0;
    std::string CameraName;
    std::vector<CameraEventInfo> EventList;
};
TAVRO_RECORD(CameraInfo, CameraId, CameraName, EventList);

}  // namespace tavro
