#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/widget_group.h"

namespace tavro {

/// Keeps short-lived widgets of one kind, hidden, for use again. They stay on their parent throughout.
class WidgetPool {
public:
    using Maker = std::function<std::shared_ptr<WidgetGroup>()>;

    explicit WidgetPool(Maker make) : m_Make(std::move(make)) {}
    WidgetPool(const WidgetPool&) = delete;
    WidgetPool& operator=(const WidgetPool&) = delete;
    ~WidgetPool() { Clear(); }

    /// Makes that many more idle widgets.
    void PreWarm(int32_t count);

    /// Shows the widget returned last, or a new one when none is idle.
    WidgetGroup& Take();

    /// Hides a widget that was taken; does nothing for any other.
    void Return(WidgetGroup& widget);

    /// Disposes of them all, idle or in use.
    void Clear();

    size_t IdleCount() const { return m_Idle.size(); }
    size_t InUseCount() const { return m_InUse.size(); }

private:
    Maker m_Make;
    std::vector<std::shared_ptr<WidgetGroup>> m_Idle;
    std::vector<std::shared_ptr<WidgetGroup>> m_InUse;
};

}  // namespace tavro
