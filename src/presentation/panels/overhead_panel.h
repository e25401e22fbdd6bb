#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/scene/node.h"
#include "platform/ui/widget_group.h"

namespace tavro {

class WorldPanel;

/// Widgets that hang in the world, on a child of a view. Whatever its package leaves out is skipped.
class OverheadPanel {
public:
    static constexpr const char* SORTING_LAYER = "Prop";

    /// The world panel on that child of a view, or null.
    static WorldPanel* Find(Node& view, std::string_view childName);

    void SetVisible(bool visible) { m_Content.Visible = visible; }

protected:
    explicit OverheadPanel(WorldPanel& panel);

    // These two report what is missing, and answer null.
    template <class T>
    T* ExpectChild(std::string_view name) const {
        T* const child = m_Content.FindChild<T>(name);
        if (!child) ReportMissing("child", name);
        return child;
    }
    PageController* ExpectController(WidgetGroup* group, std::string_view name) const;

    /// Does nothing without a controller, or for a page that it lacks.
    static void TurnTo(PageController* controller, int32_t page);

    Node& m_Node;
    WidgetGroup& m_Content;

private:
    void ReportMissing(std::string_view kind, std::string_view name) const;
};

}  // namespace tavro
