#pragma once

#include <optional>

#include "presentation/panels/general_state.h"
#include "presentation/views/figure.h"
#include "presentation/views/operable_view.h"

namespace tavro {

class Animator;
class EnemyEntity;

/// An enemy: a skeleton or an animator, with an overhead panel. A sub-enemy may ride on a bone of its parent's view.
class EnemyView final : public OperableView {
public:
    EnemyView() : OperableView(EntityType::Enemy, 0.2f) {}

    /// An enemy's animations always loop.
    void ChangeAnimation(const std::string& animationName, bool /*loop*/) override { SetAnimation(animationName); }
    void ChangeSkin(const std::string& skinName) override { m_Figure.SetSkin(skinName); }
    void RefreshBuffIcon(CAttribute& cAttribute) override;
    void ChangeStatePos(LVector2 pos) override;

    /// Null when the prefab has none.
    Skeleton* SkeletonAnimation() const { return m_Figure.Get(); }

private:
    void FindParts() override;
    void OnLink() override;
    void UpdateByData(bool onShow, float elapseSeconds) override;
    void OnUnlink() override;

    EnemyEntity& EnemyData() const;
    void TakeOverAnimation();
    void ShowPresentAction();
    void SetAnimation(const std::string& name);
    int32_t SortingOrder() const;

    const EnemyView* ViewToRideOn() const;
    void BindToBone(const EnemyView& parent);
    void LeaveBone();
    void Place(bool onShow, float elapseSeconds);
    void UpdatePanel(GeneralState& panel) const;
    void UpdateFlash();

    // Each is null when the prefab lacks it.
    Figure m_Figure;
    Animator* m_Animator = nullptr;
    Renderer* m_Renderer = nullptr;
    BoneFollower* m_BoneFollower = nullptr;
    WorldPanel* m_Panel = nullptr;
    int32_t m_OriginalSortingOrder = 0;

    std::optional<GeneralState> m_State;
    bool m_IsBindBone = false;  ///< From then on the entity's own position and heading are not shown.
};

}  // namespace tavro
