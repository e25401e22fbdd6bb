/*
 * Shows one child for the current number of stacks and hides its siblings in the list, touching
 * them only when the number changes.
 */
#include "presentation/helpers/buff_view_helper.h"

#include "fight/combat/buffs/base_buff.h"
#include "platform/engine/scene/behaviour_data.h"
#include "platform/engine/scene/node.h"

namespace tavro {

struct BuffViewHelperEntry {
    std::vector<std::string> StackShowList;
};
TAVRO_RECORD(BuffViewHelperEntry, StackShowList);

BuffViewHelper::BuffViewHelper(const BehaviourData& data)
    : StackShowList(data.As<BuffViewHelperEntry>().StackShowList) {}

void BuffViewHelper::InitHelper(std::shared_ptr<const BaseBuff> buff) {
    m_Buff = std::move(buff);
    ShowStack(0);
}

void BuffViewHelper::Refresh() {
    const int32_t count = m_Buff ? m_Buff->ShowNum() : 0;
    if (count > 0 && count != m_TempShowNum) ShowStack(count);
}

// Counts from 1: with three paths, 2 shows the second alone. A count of 0, or one above the length
// of the list, hides them all.
void BuffViewHelper::ShowStack(int32_t count) {
    m_TempShowNum = count;
    int32_t entryCount = 0;
    for (const std::string& path : StackShowList) {
        ++entryCount;
        if (Node* entry = Owner().Find(path)) entry->SetActive(entryCount == count);
    }
}

}  // namespace tavro
