#pragma once

#include "core/record.h"

namespace tavro {

/// The classes of configuration row, each under its own name.
TAVRO_ENUM(InfoKind, BackgroundInfo, BulletInfo, CameraInfo, EnemyInfo, HeroInfo, LevelInfo, PropInfo, SkillInfo);

/// A configuration row. Rows are shared, never change once loaded, and are compared by address.
/// Where a row names a skill, a bullet or a camera script, an id of 0 means none.
struct BaseInfo {
    virtual ~BaseInfo() = default;

    virtual InfoKind GetKind() const = 0;
    /// The id under which the row is filed among those of its class.
    virtual int32_t GetId() const = 0;
};
TAVRO_RECORD_FAMILY(BaseInfo);

}  // namespace tavro
