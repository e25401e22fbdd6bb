/*
 * Keeps a depth and writes it to the node's canvas as its sorting order: depth 3 sorts at 30000.
 */
#include "hotupdate/ui/ugui_group_helper.h"

#include "platform/engine/drawing/canvas.h"
#include "platform/engine/scene/node.h"

namespace tavro {

void UGuiGroupHelper::SetDepth(int32_t depth) {
    m_Depth = depth;
    auto& canvas = Owner().GetOrAdd<Canvas>();
    canvas.OverridesSorting = true;
    canvas.SortingOrder = depth * DepthFactor;
}

void UGuiGroupHelper::OnCreate() {
    Owner().GetOrAdd<Canvas>();
    Owner().GetOrAdd<CanvasHitTest>();
}

// A depth set before the start is applied again here. Opposite anchors without offsets stretch the
// canvas over its parent.
void UGuiGroupHelper::OnStart() {
    SetDepth(m_Depth);
    auto& canvas = Owner().GetOrAdd<Canvas>();
    canvas.AnchorMin = {0, 0};
    canvas.AnchorMax = {1, 1};
    canvas.AnchoredPosition = {0, 0};
    canvas.SizeDelta = {0, 0};
}

}  // namespace tavro
