#pragma once

#include <string>
#include <vector>

#include "core/record.h"
#include "fight/framework/records/enums/enemy_enums.h"
#include "fight/framework/records/enums/entity_enums.h"
#include "math/easing.h"
#include "math/lvector2.h"

namespace tavro {

/// Something an action part can make happen. What the parameters mean depends on its type.
struct EnemyEventInfo {
    int32_t Id = 0;
    EnemyEventType Type = EnemyEventType::BossActive;
    int32_t IntParam1 = 0;
    int32_t IntParam2 = 0;
    LVector2 VectorParam1;
    std::string StringParam1;
    std::string Comment;
};
TAVRO_RECORD(EnemyEventInfo, Id, Type, IntParam1, IntParam2, VectorParam1, StringParam1, Comment);

/// Fires one of the enemy's events, once per run of an action part.
struct EnemyEventInstanceInfo {
    int32_t Id = 0;         ///< Of the `EnemyEventInfo`.
    int32_t DelayTime = 0;  ///< Milliseconds into the part.
};
TAVRO_RECORD(EnemyEventInstanceInfo, Id, DelayTime);

/// Changes a child of the enemy's view when an action part starts.
struct EnemyChildOperate {
    std::string ChildName;
    BulletChildOperateType Type = BulletChildOperateType::Hide;
};
TAVRO_RECORD(EnemyChildOperate, ChildName, Type);

/// One step of an action: a move, with an animation, a skill and events to go with it.
struct ActionPartInfo {
    bool NeedChangeAnim = true;
    std::string AnimationName;
    int32_t Duration = 0;  ///< Milliseconds.
    int32_t CameraId = 0;
    int32_t SkillId = 0;
    int32_t SkillPoint = 0;  ///< Milliseconds into the part at which the skill is cast.
    EntityRotateType RotateType = EntityRotateType::None;
    LFloat RotateParameter;
    LFloat RotateParameter2;

    EnemyMoveType MoveType = EnemyMoveType::BySpeed;
    LFloatEaseType EaseType = LFloatEaseType::Linear;
    LVector2 MoveParameter;  ///< The move's speed or its target.
    bool AddMapRollSpeed = false;
    LVector2 RandomTarget;  ///< Range of a random offset to the target.
    bool RelativeTarget = false;
    LVector2 FollowSkew;
    bool KeepFollow = true;
    std::vector<LVector2> BezierPoint;
    bool IsAbsolute = false;
    LVector2 TweenSpeedEnd;

    // EnemyMoveType::CircularMotion
    LFloat CircularStartAngle;
    LFloat CircularSpeed;
    LFloat CircularRadius;
    LFloat CircularRadiusSpeed;
    LVector2 CircularCenterSpeed;

    // EnemyMoveType::TrackHero
    LFloat TrackSpeed;
    LFloat TrackAcceleration;
    LVector2 TrackSkew;
    bool TrackToward = false;  ///< It turns toward the hero.
    LFloat TrackTowardSpeed;
    LFloat TrackTowardAcceleration;
    LFloat TrackTowardSkewDeg;
    LFloat TrackTowardPivotDeg;

    // EnemyMoveType::ByDeg
    LFloat DegSpeed;
    LFloat DegAcceleration;
    LFloat ByDegSkewDeg;

    bool PauseBerserkCountdown = false;
    bool BeIgnored = false;          ///< It is no target during the part.
    bool ReceiveForceAttack = true;  ///< Bullets with `ForceAttack` hit it even so.
    bool NotSwitchStage = false;     ///< The stage does not switch at the end of this part.
    std::vector<EnemyEventInstanceInfo> EventList;
    std::vector<EnemyChildOperate> ChildOperateList;
};
TAVRO_RECORD(ActionPartInfo, NeedChangeAnim, AnimationName, Duration, CameraId, SkillId, SkillPoint, RotateType,
             RotateParameter, RotateParameter2, MoveType, EaseType, MoveParameter, AddMapRollSpeed, RandomTarget,
             RelativeTarget, FollowSkew, KeepFollow, BezierPoint, IsAbsolute, TweenSpeedEnd, CircularStartAngle,
             CircularSpeed, CircularRadius, CircularRadiusSpeed, CircularCenterSpeed, TrackSpeed, TrackAcceleration,
             TrackSkew, TrackToward, TrackTowardSpeed, TrackTowardAcceleration, TrackTowardSkewDeg, TrackTowardPivotDeg,
             DegSpeed, DegAcceleration, ByDegSkewDeg, PauseBerserkCountdown, BeIgnored, ReceiveForceAttack,
             NotSwitchStage, EventList, ChildOperateList);

/// Parts that an enemy runs one after the other.
struct ActionInfo {
    int32_t ActionId = 0;
    std::string ActionName;
    std::vector<ActionPartInfo> ActionPartInfoList;
};
TAVRO_RECORD(ActionInfo, ActionId, ActionName, ActionPartInfoList);

/// An action id from here on names no action, but the choose group whose id is that much lower.
inline constexpr int32_t FirstChooseActionId = 10000;

/// One candidate of a choose group.
struct ActionChooseCondition {
    ActionChooseConditionType Type = ActionChooseConditionType::None;
    LFloat Param;          ///< The share of hit points, count or coordinate to compare with.
    int32_t Selector = 0;  ///< For `HasBuff`, the skill that gave the buff.
    int32_t ActionId = 0;  ///< An action, or another choose group.
};
TAVRO_RECORD(ActionChooseCondition, Type, Param, Selector, ActionId);

/// A choose group: stands for whichever of its candidates is picked.
struct ActionChooseInfo {
    int32_t ChooseId = 0;
    std::string ChooseName;
    ActionChooseLogic ChooseLogic = ActionChooseLogic::Random;
    std::vector<ActionChooseCondition> ActionList;
};
TAVRO_RECORD(ActionChooseInfo, ChooseId, ChooseName, ChooseLogic, ActionList);

}  // namespace tavro
