#pragma once

#include <optional>

#include "presentation/views/entity_logic_view.h"
#include "presentation/views/view_parts.h"

namespace tavro {

class BackgroundEntity;

/// One tile of a background layer. It scrolls with its entity, and shifts and grows with the camera.
class BackgroundView final : public EntityLogicView {
public:
    BackgroundView() : EntityLogicView(EntityType::Background, 0.05f) {}

    void HideEntityChild(const std::string& childName) override { m_Parts->SetActive(childName, false); }
    void ActiveEntityChild(const std::string& childName) override { m_Parts->SetActive(childName, true); }

private:
    void FindParts() override { m_Parts.emplace(GetNode()); }
    void OnLink() override { UpdateByData(true, 0); }
    void UpdateByData(bool onShow, float elapseSeconds) override;
    void OnUnlink() override { m_Parts->Restore(); }

    const BackgroundEntity& BgData() const;

    std::optional<ViewParts> m_Parts;
};

}  // namespace tavro
