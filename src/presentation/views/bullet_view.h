#pragma once

#include <optional>

#include "presentation/panels/general_state.h"
#include "presentation/views/bullet_opacity.h"
#include "presentation/views/figure.h"
#include "presentation/views/operable_view.h"

namespace tavro {

class Animator;
class BuffViewHelper;
class BulletEntity;
class Trail;

/// A bullet, a laser, a shield or an effect. Thousands are shown at once, so a copy looks its parts up only once.
class BulletView final : public OperableView {
public:
    BulletView() : OperableView(EntityType::Bullet, 0.2f) {}

    void ChangeAnimation(const std::string& animationName, bool loop) override;
    void ForceSetSelfBulletAlpha() override { ResetBulletAlpha(); }

private:
    void FindParts() override;
    void OnLink() override;
    void UpdateByData(bool onShow, float elapseSeconds) override;
    void OnUnlink() override;

    const BulletEntity& BulletData() const;
    void SetEffectSpeed(float speed);
    void SetMirrored(bool isMirrored);
    void StartAnimation();
    void ResetBulletAlpha();

    void Fly(bool onShow, float elapseSeconds);
    void StretchLaser();
    void CoverScreen();
    void UpdatePanel(GeneralState& panel) const;

    Figure m_Figure;
    std::vector<Node*> m_Descendants;
    std::vector<Animator*> m_Animators;
    // Each is null when the prefab lacks it.
    Trail* m_Trail = nullptr;
    BuffViewHelper* m_BuffViewHelper = nullptr;
    WorldPanel* m_Panel = nullptr;
    BulletOpacity m_Opacity;

    std::optional<GeneralState> m_State;
    int32_t m_ArtHeading = 0;  ///< The way its picture points, in degrees: an enemy's bullets are drawn facing left.
    bool m_HasOwnSpeed = false;
    bool m_IsMirrored = false;
};

}  // namespace tavro
