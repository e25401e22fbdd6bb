#pragma once

#include <memory>
#include <optional>
#include <span>

#include "fight/framework/base_system.h"
#include "fight/framework/records/records_fwd.h"
#include "fight/framework/snapshot.h"
#include "math/lvector2.h"

namespace tavro {

class BaseBuff;
class BaseEntity;

/// What a skill, or one of its bullets, hands to the emitters that it releases.
struct BulletRelease {
    int SkillId = 0;
    int SkillPartId = 0;
    int SkillLv = 0;
    LFloat SkillEffect{};
    LFloat SkillExtraValue{};
    LVector2 CreatePos{};
    BaseEntity* FollowBullet = nullptr;
    /// Copied. Without a list the bullets hit anyone; with an empty one, nobody.
    std::optional<std::span<BaseEntity* const>> LockTargetList{};
    BaseEntity* FollowEntity = nullptr;
};

/// Makes the bullet boxes that emit bullets, and updates first the boxes and then the bullets.
///
/// A bullet id without a row makes nothing, and neither does an effect or a magnet without an owner.
class BulletSystem final : public BaseSystem {
public:
    std::string_view ClassName() const override { return "BulletSystem"; }
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;

    void CreateBulletBox(int bulletInfoId, BaseEntity& belongEntity, const BulletRelease& release);
    /// Bullets that are only for show. Those of a buff last as long as it does.
    void CreateBulletBoxEffect(int bulletInfoId, BaseEntity* belongEntity, LVector2 createPos,
                               const std::shared_ptr<BaseBuff>& belongBuff = nullptr,
                               BaseEntity* sourceEntity = nullptr);
    void CreateMagnet(int bulletInfoId, BaseEntity* belongEntity, LVector2 createPos);
    /// The box rows of one release: all of them, or as many as the row asks for, drawn but still in order.
    ScratchList<const BulletBoxInfo*> GetBoxInfoList(const BulletInfo& bulletInfo) const;

    void ClearBerserkBullet();
    /// Ends the bullets, but not the boxes, whose source is that entity.
    void ClearBulletByEntity(const BaseEntity* entity);
    void ClearAllBullet();
    void SetBulletClearRange(bool isX, LVector2 range);

    /// Has the views of the local player's bullets read the transparency setting again.
    void ResetSelfBulletAlpha() const;

    // Bullets outside these ranges (minimum in x, maximum in y) are removed.
    LVector2 BulletClearX;
    LVector2 BulletClearY;

private:
    template <class Fill>
    void CreateBoxes(int bulletInfoId, BaseEntity& belongEntity, LVector2 createPos, const Fill& fill);
};

}  // namespace tavro
