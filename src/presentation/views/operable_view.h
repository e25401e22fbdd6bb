#pragma once

#include <optional>

#include "fight/entities/child_operation.h"
#include "presentation/views/entity_logic_view.h"
#include "presentation/views/view_parts.h"

namespace tavro {

/// A view whose children the entity's rows switch, start and stop: an enemy's or a bullet's.
class OperableView : public EntityLogicView {
public:
    void HideEntityChild(const std::string& childName) override { m_Parts->SetActive(childName, false); }
    void ActiveEntityChild(const std::string& childName) override { m_Parts->SetActive(childName, true); }
    void StopParticleName(const std::string& particleName) override { m_Parts->SetEmitting(particleName, false); }
    void PlayParticleName(const std::string& particleName) override { m_Parts->SetEmitting(particleName, true); }
    void StopAnimatorName(const std::string& childName) override { m_Parts->SetAnimating(childName, false); }
    void PlayAnimatorName(const std::string& childName) override { m_Parts->SetAnimating(childName, true); }

protected:
    using EntityLogicView::EntityLogicView;

    void FindParts() override { m_Parts.emplace(GetNode()); }
    void OnUnlink() override { m_Parts->Restore(); }

    /// Catches up with the operations of the action part or path segment that is under way at the show.
    template <class Operation>
    void RunChildOperations(const std::vector<Operation>& operations) {
        for (const Operation& operation : operations) ApplyChildOperation(this, operation.Type, operation.ChildName);
    }

    std::optional<ViewParts> m_Parts;
};

}  // namespace tavro
