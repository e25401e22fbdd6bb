/*
 * Lists the concrete row classes that belong to the BaseInfo family. The list lives here because
 * row headers such as bullet_info.h include base_info.h themselves.
 */
#include "fight/framework/records/base_info.h"

#include "core/type_of.h"
#include "fight/framework/records/background_info.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/camera_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/hero_info.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/records/skill_info.h"

namespace tavro {

// Names the same eight classes as InfoKind, in the same order.
RecordFamily FamilyOf(Tag<BaseInfo>) {
    return MakeFamily<BaseInfo, BackgroundInfo, BulletInfo, CameraInfo, EnemyInfo, HeroInfo, LevelInfo, PropInfo,
                      SkillInfo>("BaseInfo");
}

}  // namespace tavro
