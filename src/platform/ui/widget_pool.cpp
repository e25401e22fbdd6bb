/*
 * Moves widgets between an idle and an in-use list, showing them on the way out and hiding them on
 * the way back.
 */
#include "platform/ui/widget_pool.h"

#include <algorithm>
#include <utility>

namespace tavro {

void WidgetPool::PreWarm(int32_t count) {
    for (int32_t made = 0; made < count; ++made) m_Idle.emplace_back(m_Make())->Visible = false;
}

WidgetGroup& WidgetPool::Take() {
    if (m_Idle.empty()) PreWarm(1);
    WidgetGroup& widget = *m_InUse.emplace_back(std::move(m_Idle.back()));
    // Drops the empty pointer that the move left behind.
    m_Idle.pop_back();
    widget.Visible = true;
    return widget;
}

void WidgetPool::Return(WidgetGroup& widget) {
    const auto taken = std::ranges::find_if(m_InUse, [&](const auto& held) { return held.get() == &widget; });
    if (taken == m_InUse.end()) return;
    widget.Visible = false;
    m_Idle.push_back(std::move(*taken));
    m_InUse.erase(taken);
}

void WidgetPool::Clear() {
    // Each list is emptied before its widgets are disposed of, so a `Return` made meanwhile finds
    // nothing there.
    for (const auto& widget : std::exchange(m_InUse, {})) widget->Dispose();
    for (const auto& widget : std::exchange(m_Idle, {})) widget->Dispose();
}

}  // namespace tavro
