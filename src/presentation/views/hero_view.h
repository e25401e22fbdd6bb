#pragma once

#include <memory>
#include <optional>

#include "platform/engine/signal.h"
#include "presentation/panels/general_state.h"
#include "presentation/views/entity_logic_view.h"
#include "presentation/views/figure.h"

namespace tavro {

class HeroEntity;
class ILocalHero;

/// One hero of a formation: a figure that leans, flashes and fades, with a drop shadow and an overhead panel.
class HeroView final : public EntityLogicView {
public:
    HeroView() : EntityLogicView(EntityType::Hero, 0.3f) {}

    void RefreshBuffIcon(CAttribute& cAttribute) override;
    void PlaySkillAnimation(const std::vector<AnimTimeInfo>& queue) override;
    void ChangeSkin(const std::string& skinName) override { m_Figure.SetSkin(skinName); }

    /// Whose position it shows: the hero itself, or its prediction. Null while it is hidden.
    std::shared_ptr<ILocalHero> LocalHero;

private:
    void FindParts() override;
    void OnLink() override;
    void UpdateByData(bool onShow, float elapseSeconds) override;
    void OnUnlink() override;

    HeroEntity& HeroData() const;
    void ChooseLocalHero();
    BloodBarStyle Allegiance() const;
    Vector3 FigureColor() const;

    void Place(bool onShow, float elapseSeconds);
    bool ShowShadow() const;
    void UpdatePanel(GeneralState& panel) const;
    void UpdateFlash();
    void SetAnimation();
    void OnFastForwardFinish();

    Figure m_Figure;
    Node* m_Shadow = nullptr;
    WorldPanel* m_Panel = nullptr;

    std::optional<GeneralState> m_State;
    bool m_ShadowDancer = false;  ///< It is a shadow copy.
    AnimationStateType m_LastAnimationState = AnimationStateType::Idle;
    Subscription m_FastForwardFinish;
};

}  // namespace tavro
