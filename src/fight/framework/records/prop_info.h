#pragma once

#include <optional>
#include <string>

#include "fight/framework/records/base_info.h"
#include "fight/framework/records/enums/level_enums.h"
#include "math/lvector2.h"

namespace tavro {

/// A kind of pick-up. What the parameters and selectors mean depends on its type.
struct PropInfo : BaseInfo {
    static constexpr InfoKind Kind = InfoKind::PropInfo;

    InfoKind GetKind() const override { return Kind; }
    int32_t GetId() const override { return PropId; }

    int32_t PropId = 0;
    std::string PropName;

    PropType Type = PropType::Coin;
    LFloat PropParameter;
    LVector2 PropParameter2;
    std::optional<std::string> PropParameter3;  ///< May enter the state hash, where absent and empty differ.
    int32_t PropSelector = 0;
    int32_t PropSelector2 = 0;

    tavro::PropGetType PropGetType = tavro::PropGetType::Bounding;
    bool EnableContinuousCollisionGet = false;      ///< It must be touched without a break for a while.
    LFloat ContinuousCollisionGetTime = LFloat(1);  ///< Seconds.
    LVector2 BoundingCenter;
    LVector2 BoundingHalfSize;
    LFloat GetPosY;

    std::string PrefabName = "prop_empty";
    bool EnableCustomSpeed = false;  ///< Its speed is multiplied by `SpeedRatio`.
    LFloat SpeedRatio = LFloat(1);
    bool SetNormalAnimation = false;
    std::string NormalAnimation;
    bool SetGetAnimation = false;
    std::string GetAnimation;
    bool GetAnimationLoop = false;
    int32_t GetEffectBulletId = 0;  ///< Shown at whoever takes it.
    bool AutoTrackPlayer = false;
    bool DelayActive = false;  ///< It cannot be taken until `DelayActiveTime` has run.
    LFloat DelayActiveTime;
    std::string WaitAnimation;
    std::string ActiveAnimation;
    bool ShowNameInEditor = false;
};
TAVRO_RECORD(PropInfo, PropId, PropName, Type, PropParameter, PropParameter2, PropParameter3, PropSelector,
             PropSelector2, PropGetType, EnableContinuousCollisionGet, ContinuousCollisionGetTime, BoundingCenter,
             BoundingHalfSize, GetPosY, PrefabName, EnableCustomSpeed, SpeedRatio, SetNormalAnimation, NormalAnimation,
             SetGetAnimation, GetAnimation, GetAnimationLoop, GetEffectBulletId, AutoTrackPlayer, DelayActive,
             DelayActiveTime, WaitAnimation, ActiveAnimation, ShowNameInEditor);

}  // namespace tavro
