#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_time.h"
#include "platform/engine/scene/node.h"

namespace tavro {

class EntityGroup;

/// The code behind one pooled copy of a prefab. It is made once for the copy, then shown and hidden under any number
/// of ids. It may hide itself, or any other entity, from any of its callbacks.
class EntityLogic {
public:
    EntityLogic() = default;
    EntityLogic(const EntityLogic&) = delete;
    EntityLogic& operator=(const EntityLogic&) = delete;
    virtual ~EntityLogic() = default;

    /// Of the latest showing.
    int32_t Id() const { return m_Id; }
    bool IsShown() const { return m_IsShown; }
    /// The root of the copy.
    Node& GetNode() const { return *m_Node; }
    EntityGroup& Group() const { return *m_Group; }

protected:
    friend class EntityManager;

    /// Once, before the first showing.
    virtual void OnInit(const std::any& /*userData*/) {}
    /// The root has been made active.
    virtual void OnShow(const std::any& /*userData*/) {}
    /// Once per frame while shown, in the views phase.
    virtual void OnUpdate(const FrameTime& /*time*/) {}
    /// The root has been made inactive.
    virtual void OnHide() {}
    virtual void OnAttachTo(EntityLogic& /*parent*/, const std::any& /*userData*/) {}

private:
    int32_t m_Id = 0;
    bool m_IsShown = false;
    std::shared_ptr<Node> m_Node;
    EntityGroup* m_Group = nullptr;
    EntityLogic* m_Parent = nullptr;
    std::vector<EntityLogic*> m_Children;
};

}  // namespace tavro
