#pragma once

#include <memory>

#include "platform/engine/scene/behaviour.h"
#include "platform/ui/widgets/scene_widget.h"

namespace tavro {

class Asset;

/// Goes on a node that is shown inside the UI. It keeps the node's asset loaded, and hands the widget's replacement
/// materials to the node's skeleton.
class GoWrapperHelper : public Behaviour {
public:
    void Init(std::shared_ptr<tavro::Asset> asset, SceneWidget* goWrapper);

    /// Null once the widget is gone.
    std::shared_ptr<SceneWidget> GoWrapper() const { return m_GoWrapper.lock(); }

    std::shared_ptr<tavro::Asset> Asset;

private:
    void OnDestroy() override { Asset.reset(); }

    std::weak_ptr<SceneWidget> m_GoWrapper;
};

}  // namespace tavro
