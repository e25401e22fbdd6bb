#pragma once

#include "presentation/views/entity_logic_view.h"

namespace tavro {

class WingmanEntity;

/// An escort of a ship. Of its children "1" to "5" it shows the one of its level.
class WingmanView final : public EntityLogicView {
public:
    WingmanView() : EntityLogicView(EntityType::Wingman, 0.3f) {}

private:
    void OnLink() override { UpdateByData(true, 0); }
    void UpdateByData(bool onShow, float elapseSeconds) override;

    const WingmanEntity& WingmanData() const;
    void ApplyLevelNode(int32_t level);

    int32_t m_LastLevel = -1;
};

}  // namespace tavro
