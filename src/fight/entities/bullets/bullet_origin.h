#pragma once

#include <memory>
#include <vector>

#include "fight/framework/records/enums/bullet_enums.h"
#include "fight/framework/records/records_fwd.h"
#include "fight/framework/ref.h"
#include "math/lfloat.h"

namespace tavro {

class BaseBuff;
class BaseEntity;

/// The targets that a cast locked. One list serves an emitter and all its bullets.
using LockedTargets = std::vector<Ref<BaseEntity>>;

/// Where a bullet comes from. Whoever creates an emitter fills this in, and the emitter hands it to each of its
/// bullets.
struct BulletOrigin {
    /// Whether the owner plays the mirrored side of a two-team fight.
    bool IsOwnerMirrored() const;
    /// Whether the owner is an enemy.
    bool EnemySide() const;

    const BulletBoxInfo* Info = nullptr;
    int BulletId = 0;  ///< Of the `BulletInfo` row that `Info` is a box of.
    tavro::BulletType BulletType = BulletType::Normal;

    Ref<BaseEntity> BelongEntity;  ///< The owner, whose skill or effect this is.
    Ref<BaseEntity> SourceEntity;  ///< Who caused an effect; the owner when left unset.
    Ref<BaseEntity> FollowEntity;  ///< Whom the emitter and the path segments may follow; the owner when left unset.

    int BelongSkillId = 0;  ///< 0 for none.
    int BelongSkillPartId = 0;
    int BelongSkillLv = 0;
    LFloat BelongSkillEffect;
    LFloat BelongSkillExtraValue;
    const SkillInfo* BelongSkillInfo = nullptr;  ///< Looked up at the start.

    /// Null lets the bullets hit anything; an empty list lets them hit nothing.
    std::shared_ptr<const LockedTargets> LockTargetList;
    std::shared_ptr<BaseBuff> BelongBuff;  ///< The buff that an effect shows, or null.
};

}  // namespace tavro
