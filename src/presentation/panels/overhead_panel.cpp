/*
 * Ties a panel in the world to the fight camera and gives derived panels tolerant access to their
 * widgets. `Find` gets the panel from a view, the constructor prepares its rendering, and the
 * lookups report a gap and answer null. `TurnTo` accepts that null, so lookups and page changes
 * can be chained without checks.
 */
#include "presentation/panels/overhead_panel.h"

#include "app/game_entry.h"
#include "app/screen/camera_component.h"
#include "platform/engine/drawing/camera.h"
#include "platform/ui/world_panel.h"
#include "presentation/helpers/missing_content.h"

namespace tavro {

WorldPanel* OverheadPanel::Find(Node& view, std::string_view childName) {
    Node* const child = view.Find(childName);
    // A view without the child is normal and passes silently; a child without a panel is reported.
    if (!child) return nullptr;

    auto* const panel = child->Get<WorldPanel>();
    if (!panel) ReportMissingContent(view.Name, "UiPanel on its child", childName);
    return panel;
}

OverheadPanel::OverheadPanel(WorldPanel& panel) : m_Node(panel.Owner()), m_Content(panel.Content()) {
    panel.RenderCamera = GameEntry::Camera->FightCamera;
    // Inactive children are included, or parts shown later would still be on their old sorting
    // layer.
    for (Renderer* renderer : m_Node.GetAllInChildren<Renderer>(Search::IncludeInactive)) {
        if (renderer->Kind == RendererKind::Mesh) renderer->SortingLayer = SORTING_LAYER;
    }
}

PageController* OverheadPanel::ExpectController(WidgetGroup* group, std::string_view name) const {
    // A null group counts as a missing controller, so the result of `ExpectChild` can be passed
    // straight in.
    PageController* const controller = group ? group->FindController(name) : nullptr;
    if (!controller) ReportMissing("controller", name);
    return controller;
}

void OverheadPanel::TurnTo(PageController* controller, int32_t page) {
    if (controller && page >= 0 && page < controller->PageCount && page != controller->Page()) {
        controller->SetPage(page);
    }
}

void OverheadPanel::ReportMissing(std::string_view kind, std::string_view name) const {
    ReportMissingContent(m_Node.Name, kind, name);
}

}  // namespace tavro
