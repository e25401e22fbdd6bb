/*
 * Creates bullet boxes from configured records, updates them and the bullets, and ends either kind
 * on request. The three public ways to create boxes differ only in the fields they fill in;
 * CreateBoxes does the common work for them. Clearing goes through a test on the BulletOrigin data
 * that boxes and bullets both carry. Entities are kept in the game state, while the system itself
 * stores just the two clear ranges, which DoStart loads and SetBulletClearRange may replace.
 */
#include "fight/systems/bullet_system.h"

#include "core/checked.h"
#include "fight/entities/bullet_box_entity.h"
#include "fight/entities/bullet_entity.h"
#include "fight/framework/entity_view.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/fight_config.h"
#include "fight/framework/services.h"
#include "fight/systems/entity_lists.h"

namespace tavro {
namespace {

// Goes through the selection and not the store itself, and ends entities by DoDie, so that each
// one runs its own ending.
template <class T>
void EndMatching(const IGameStateService& store, const auto& matches) {
    for (T* entity : SelectEntities<T>(store, matches)) entity->DoDie();
}

/// The bullets are listed only once the boxes have ended.
void EndBoxesAndBullets(const IGameStateService& store, const auto& matches) {
    EndMatching<BulletBoxEntity>(store, matches);
    EndMatching<BulletEntity>(store, matches);
}

}  // namespace

void BulletSystem::DoStart() {
    const FightConfig& config = GameConfigService->GetFightConfig();
    // Copied, so that SetBulletClearRange can change the ranges without touching the
    // configuration.
    BulletClearX = config.BulletClearX;
    BulletClearY = config.BulletClearY;
}

// A bullet moves in the very tick in which its box releases it.
void BulletSystem::DoUpdate(LFloat deltaTime) {
    UpdateEntities<BulletBoxEntity>(*GameStateService, deltaTime);
    UpdateEntities<BulletEntity>(*GameStateService, deltaTime);
}

// Drops random rows until RandomBoxCount are left, keeping the configured order. With five rows
// and a count of 2 it draws three times, from 5, 4 and 3 rows. A count of 0 or less keeps all rows
// and draws nothing. The pointers lead into the record itself, which must outlive the boxes that
// keep them.
ScratchList<const BulletBoxInfo*> BulletSystem::GetBoxInfoList(const BulletInfo& bulletInfo) const {
    ScratchList<const BulletBoxInfo*> rows;
    for (const BulletBoxInfo& row : bulletInfo.BoxInfoList) rows.push_back(&row);
    while (bulletInfo.RandomBoxCount > 0 && Count(rows) > bulletInfo.RandomBoxCount) {
        const int dropped = RandomService->Range(0, Count(rows));
        rows.erase(rows.begin() + dropped);
    }
    return rows;
}

/// Makes each box, lets `fill` set what its kind needs, and starts it before making the next.
template <class Fill>
void BulletSystem::CreateBoxes(int bulletInfoId, BaseEntity& belongEntity, LVector2 createPos, const Fill& fill) {
    // An id of 0 stands for no bullet, and an id without a record is passed over in the same way.
    if (bulletInfoId == 0) return;
    const BulletInfo* info = GameConfigService->GetInfoById<BulletInfo>(bulletInfoId);
    if (!info) return;

    // The list is complete before the first box exists, so the draws for rows come ahead of
    // anything a starting box does.
    for (const BulletBoxInfo* row : GetBoxInfoList(*info)) {
        BulletBoxEntity& box = GameStateService->CreateBulletBox();
        box.BulletId = bulletInfoId;
        box.Info = row;
        box.Transform.Pos = createPos;
        box.BelongEntity = &belongEntity;
        box.EntityTeam = belongEntity.EntityTeam;
        // Has to precede DoStart, so that the box starts with its type and its skill or buff data
        // in place.
        fill(box);
        box.DoStart();
    }
}

void BulletSystem::CreateBulletBox(int bulletInfoId, BaseEntity& belongEntity, const BulletRelease& release) {
    // The targets are copied once and shared by all boxes of this release. Without a target list
    // the pointer stays null, which differs from a list that is present but empty.
    std::shared_ptr<const LockedTargets> lockedTargets;
    if (const auto& targets = release.LockTargetList) {
        lockedTargets = std::make_shared<const LockedTargets>(targets->begin(), targets->end());
    }

    CreateBoxes(bulletInfoId, belongEntity, release.CreatePos, [&](BulletBoxEntity& box) {
        box.BulletType = BulletType::Normal;
        box.BelongSkillId = release.SkillId;
        box.BelongSkillPartId = release.SkillPartId;
        box.BelongSkillLv = release.SkillLv;
        box.BelongSkillEffect = release.SkillEffect;
        box.BelongSkillExtraValue = release.SkillExtraValue;
        box.FollowBullet = release.FollowBullet;
        box.FollowEntity = release.FollowEntity;
        box.LockTargetList = lockedTargets;
    });
}

void BulletSystem::CreateBulletBoxEffect(int bulletInfoId, BaseEntity* belongEntity, LVector2 createPos,
                                         const std::shared_ptr<BaseBuff>& belongBuff, BaseEntity* sourceEntity) {
    // CreateBoxes takes a reference to the owner, so a missing owner has to end the call here.
    if (!belongEntity) return;
    CreateBoxes(bulletInfoId, *belongEntity, createPos, [&](BulletBoxEntity& box) {
        box.BulletType = BulletType::Effect;
        box.SourceEntity = sourceEntity;
        box.BelongBuff = belongBuff;
    });
}

void BulletSystem::CreateMagnet(int bulletInfoId, BaseEntity* belongEntity, LVector2 createPos) {
    if (!belongEntity) return;
    CreateBoxes(bulletInfoId, *belongEntity, createPos,
                [](BulletBoxEntity& box) { box.BulletType = BulletType::Magnet; });
}

void BulletSystem::ClearBerserkBullet() {
    const int effectId = GameConfigService->GetFightConfig().BerserkScreenEffectId;
    // Boxes are ended along with the bullets, as a box left alive could go on releasing the
    // effect.
    EndBoxesAndBullets(*GameStateService, [&](const BulletOrigin& origin) { return origin.BulletId == effectId; });
}

void BulletSystem::ClearBulletByEntity(const BaseEntity* entity) {
    // Matches the source and not the owner, and ends bullets only; boxes carry on.
    EndMatching<BulletEntity>(*GameStateService,
                              [&](const BulletOrigin& origin) { return origin.SourceEntity.get() == entity; });
}

void BulletSystem::ClearAllBullet() {
    EndBoxesAndBullets(*GameStateService, [](const BulletOrigin&) { return true; });
}

void BulletSystem::SetBulletClearRange(bool isX, LVector2 range) { (isX ? BulletClearX : BulletClearY) = range; }

void BulletSystem::ResetSelfBulletAlpha() const {
    for (const BulletEntity* bullet : GameStateService->GetEntities<BulletEntity>()) {
        // A bullet without a view has nothing to reset, so it is passed over.
        const bool isShownAsOwn = bullet->BlurBulletType == BulletEntity::BlurOwn && bullet->EntityView;
        if (isShownAsOwn) bullet->EntityView->ForceSetSelfBulletAlpha();
    }
}

}  // namespace tavro
