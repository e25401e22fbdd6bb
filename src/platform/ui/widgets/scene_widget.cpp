/*
 * Hosts a scene node in a widget by hiding it from the cameras and drawing its subtree during the
 * widget's own draw. A wrapped node belongs to the widget until `Unwrap` hands it back. The
 * skeleton loader builds on this, but unwraps first and lets a hook, or its own flag, decide the
 * node's fate.
 */
#include "platform/ui/widgets/scene_widget.h"

#include <utility>

#include "platform/engine/animation/skeleton.h"
#include "platform/engine/scene/node.h"
#include "platform/ui/ui.h"

namespace tavro {

SceneWidget::~SceneWidget() { Wrap(nullptr); }

void SceneWidget::Wrap(Node* node) {
    // Without this, wrapping the present node again would destroy it.
    if (node == Wrapped()) return;
    if (Node* replaced = Unwrap()) replaced->Destroy();
    m_Node = node;
    if (node) node->HiddenFromCameras = true;
}

Node* SceneWidget::Unwrap() {
    Node* node = std::exchange(m_Node, {}).Get();
    if (node) node->HiddenFromCameras = false;
    return node;
}

Node* SceneWidget::Wrapped() const { return m_Node.Get(); }

void SceneWidget::OnDraw(const WidgetPaint& paint) {
    // Moves the node's origin to the pivot and flips its y axis.
    if (m_Node) DrawSubtree(*m_Node.Get(), paint.List, paint.ToPixels * Affine::Of(Pivot * Size(), 0, {1, -1}));
}

void SkeletonLoader::SetSkeleton(Skeleton* skeleton, bool needsDestroy) {
    // The same skeleton again is not released; just its flag changes.
    if (skeleton != m_Skeleton.Get()) ReleaseSkeleton();
    m_Skeleton = skeleton;
    m_NeedsDestroy = needsDestroy;
    Wrap(skeleton ? &skeleton->Owner() : nullptr);
}

void SkeletonLoader::ReleaseSkeleton() {
    Skeleton* skeleton = std::exchange(m_Skeleton, {}).Get();
    if (!skeleton) return;
    // Emptied first, so that the base class's later `Wrap(nullptr)` finds no node to destroy.
    Unwrap();
    const Ui* ui = Ui::CurrentOrNull();
    // With a hook set, destroying the node is left to the hook, which gets the flag.
    if (ui && ui->Hooks.SkeletonDestroyed) {
        ui->Hooks.SkeletonDestroyed(*skeleton, m_NeedsDestroy);
    } else if (m_NeedsDestroy) {
        skeleton->Owner().Destroy();
    }
}

}  // namespace tavro
