/*
 * Keeps an entity's boxes and files each one with the collision system while it is listed. Index 0
 * is the inline box as long as that is listed, and the heap boxes follow in the order of adding.
 * Removal takes boxes off the list but leaves them in memory.
 */
#include "fight/entities/components/c_bounding_box.h"

#include "core/log.h"
#include "fight/framework/world_system.h"

namespace tavro {

void CBoundingBox::DoDestroy() {
    NoNeed = true;
    RemoveAllBox();
}

void CBoundingBox::AddBox(LVector2 center, LVector2 halfSize) {
    NoNeed = false;
    // The optional stays filled after a removal, so a removed box is not overwritten: add A,
    // remove all, add B, and B goes to the heap as index 0.
    if (m_InlineBox) {
        m_HeapBoxes.emplace_back(std::make_unique<OBB>(*this, center, halfSize))->SystemAdd();
    } else {
        m_InlineBox.emplace(*this, center, halfSize).SystemAdd();
        m_InlineBoxListed = true;
    }
}

void CBoundingBox::RemoveAllBox() {
    for (int i = 0; i < BoxCount(); ++i) BoxAt(i).SystemRemove();
    // Cleared only after the loop, since BoxCount and BoxAt need it to reach every box.
    m_InlineBoxListed = false;
    if (!m_HeapBoxes.empty()) RetireHeapBoxes();
}

void CBoundingBox::RetireHeapBoxes() {
    const int tick = Entity->World->Tick;
    // Boxes retired earlier in the same tick are kept. Older ones are freed here, at the next
    // removal, not when their tick ends.
    if (tick != m_RetiredTick) m_RetiredBoxes.clear();
    m_RetiredTick = tick;

    for (auto& box : m_HeapBoxes) m_RetiredBoxes.push_back(std::move(box));
    m_HeapBoxes.clear();
}

void CBoundingBox::ReverseBox() {
    for (int i = 0; i < BoxCount(); ++i) {
        OBB& box = BoxAt(i);
        box.SetBox({-box.Center.x, box.Center.y}, box.HalfSize);
    }
}

OBB* CBoundingBox::GetFirstBox() {
    if (HasBox()) return &BoxAt(0);
    DebugService::LogError("GetFirstBox Error! entity id: {0}", Entity->EntityId);
    return nullptr;
}

OBB* CBoundingBox::GetBoxByIndex(int index) {
    if (index >= 0 && index < BoxCount()) return &BoxAt(index);
    DebugService::LogError("GetBoxByIndex Error! entity id: {0} box index: {1}", Entity->EntityId, index);
    return nullptr;
}

ScratchList<const OBB*> CBoundingBox::GetAllBox() const {
    ScratchList<const OBB*> boxes;
    for (int i = 0; i < BoxCount(); ++i) boxes.push_back(&BoxAt(i));
    return boxes;
}

void CBoundingBox::ListState(StateFields& fields) const {
    fields.Add("NoNeed", NoNeed);
    fields.Add("Group", Group);
    fields.AddList("NoCheckIdList", NoCheckIdList);
    fields.AddList("m_OBBList", GetAllBox());
}

}  // namespace tavro
