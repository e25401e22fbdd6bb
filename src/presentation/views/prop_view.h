#pragma once

#include <optional>

#include "presentation/panels/prop_state.h"
#include "presentation/views/entity_logic_view.h"
#include "presentation/views/figure.h"

namespace tavro {

class PropEntity;

/// A pick-up. It stays on show after it is got, for as long as the logic keeps the prop.
class PropView final : public EntityLogicView {
public:
    PropView() : EntityLogicView(EntityType::Prop, 0.05f) {}

    void GetPropEvent() override;

private:
    void FindParts() override;
    void OnLink() override;
    void UpdateByData(bool onShow, float elapseSeconds) override;

    const PropEntity& PropData() const;
    void StartAnimation();
    void UpdateAnimation();

    Figure m_Figure;
    std::optional<PropState> m_PropState;
    bool m_GetAnimPlayed = false;
    bool m_ActiveAnimPlayed = false;
};

}  // namespace tavro
