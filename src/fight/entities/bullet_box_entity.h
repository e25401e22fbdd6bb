#pragma once

#include <string>

#include "fight/entities/bullets/bullet_origin.h"
#include "fight/framework/base_entity.h"

namespace tavro {

/// A bullet emitter. After a delay it releases a combo of bullets, all at once or one per gap, and repeats that for a
/// number of loops. It has no view.
///
/// Its creator sets its origin, team and position, and `FollowBullet`, then starts it.
class BulletBoxEntity final : public BaseEntity, public BulletOrigin {
public:
    void DoAwake() override { EntityType = EntityType::BulletBox; }
    /// An emitter with no delay releases right here.
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override { CheckRelease(deltaTime); }
    void DoDestroy() override;

    /// The owner is clearing its emitters; the row may let this one live on.
    void DestroyByBelong();

    /// The view that its bullets ask for: the row's, or what the source's suit replaces that with.
    const std::string& GetPrefabName() const;

    void ListState(StateFields& fields) const override;

    Ref<BaseEntity> FollowBullet;  ///< The bullet that created this emitter, or null.
    bool NeedReverse = false;      ///< It fires from the mirrored side.

private:
    void CheckRelease(LFloat deltaTime);
    bool ShouldStop() const;
    /// The entity that the emitter keeps its distance from, or null.
    const BaseEntity* Anchor() const;
    void FollowAnchor();

    void ReleaseDueBullets();
    void ReleaseBullet();
    LVector2 NextBulletPosition();
    LFloat NextBulletHeading();
    int BlurOfBullets() const;
    void PlayReleaseSound() const;

    /// Ends a combo: on to the next loop, or the end.
    void CheckEnd();
    void StartCombo(int delay);

    // Times are milliseconds.
    int m_ActiveDelay = 0;  ///< Waited so far, toward `m_TargetActiveDelay`.
    int m_TargetActiveDelay = 0;
    int m_ComboGapTime = 0;  ///< Since the last release.
    int m_ComboCount = 0;    ///< Bullets released in this combo.
    int m_LoopCount = 0;     ///< Combos completed.

    LVector2 m_CustomSkewPos;  ///< From the anchor to where the emitter was created.
    LVector2 m_BulletBoxSkew;  ///< The row's offset, mirrored when need be.
};

}  // namespace tavro
