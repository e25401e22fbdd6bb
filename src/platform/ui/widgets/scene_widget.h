#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/scene/scene_ref.h"
#include "platform/ui/widget.h"

namespace tavro {

class Node;
class Skeleton;

/// For a wrapped object that draws with copies of its materials. Only kept: a `SceneWidget` never makes copies.
struct MaterialHooks {
    using Replacements = std::map<std::string, std::string>;  ///< One material's name by another's.

    std::function<void(const Replacements&)> OnClone;
    std::function<void()> OnRecover;
};

/// Shows a piece of the scene inside the UI, with the origin of its parent's space at the widget's pivot. The piece
/// goes on running, but cameras no longer see it.
class SceneWidget : public Widget {
public:
    ~SceneWidget() override;

    /// Shows `node`, or nothing for null. The widget destroys the node when it is replaced or disposed.
    void Wrap(Node* node);

    /// Gives the node back to the cameras, and answers it.
    Node* Unwrap();
    Node* Wrapped() const;

    MaterialHooks GeneralMaterialHooks;
    MaterialHooks SkeletonMaterialHooks;

protected:
    void OnDraw(const WidgetPaint& paint) override;
    void OnDispose() override { Wrap(nullptr); }

private:
    SceneRef<Node> m_Node;
};

/// Shows a skeleton, and reports to `UiHooks::SkeletonDestroyed` when it lets go of it.
class SkeletonLoader : public SceneWidget {
public:
    ~SkeletonLoader() override { ReleaseSkeleton(); }

    /// `needsDestroy` says that the skeleton's node was made for this loader alone.
    void SetSkeleton(Skeleton* skeleton, bool needsDestroy = true);

protected:
    void OnDispose() override { ReleaseSkeleton(); }

private:
    void ReleaseSkeleton();

    SceneRef<Skeleton> m_Skeleton;
    bool m_NeedsDestroy = false;
};

}  // namespace tavro
