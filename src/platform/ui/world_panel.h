#pragma once

#include <memory>
#include <string>

#include "platform/engine/drawing/renderer.h"
#include "platform/ui/widget_group.h"

namespace tavro {

class Camera;

/// Shows a group of widgets in the scene, such as a bar over a ship, one unit to a world unit and with the group's
/// pivot on the node. It is sorted as one renderer and takes no touches. Prefabs call it "UiPanel".
class WorldPanel : public Renderer {
public:
    /// `url` names the group: "ui://Package/Widget".
    explicit WorldPanel(std::string url);
    explicit WorldPanel(const BehaviourData& data);

    /// The copy makes widgets of its own.
    WorldPanel(const WorldPanel& other);

    /// Made when first asked for or drawn, by which time its package must have been added.
    WidgetGroup& Content();

    void Draw(DrawList& list, const Affine& toPixels) override;

    SceneRef<Camera> RenderCamera;  ///< Only kept: every camera that sees its sorting layer draws it.

protected:
    void OnDestroy() override;

private:
    std::string m_Url;
    std::shared_ptr<WidgetGroup> m_Content;
};

}  // namespace tavro
