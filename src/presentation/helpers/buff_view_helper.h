#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/behaviour.h"

namespace tavro {

class BaseBuff;
class BehaviourData;

/// On the root of a bullet's prefab: shows the child that stands for the stack count of the bullet's buff.
class BuffViewHelper : public Behaviour {
public:
    explicit BuffViewHelper(const BehaviourData& data);

    void InitHelper(std::shared_ptr<const BaseBuff> buff);
    /// A count of 0 leaves the children as they are.
    void Refresh();
    void OnHide() { InitHelper(nullptr); }

    std::vector<std::string> StackShowList;  ///< Paths of children; the first stands for one stack.

private:
    void ShowStack(int32_t count);

    std::shared_ptr<const BaseBuff> m_Buff;
    int32_t m_TempShowNum = 0;
};

}  // namespace tavro
