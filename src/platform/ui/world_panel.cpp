/*
 * Draws a widget group as a renderer of the scene. The group is created from its address on first
 * use, by a caller or by the first draw, then kept until the panel is destroyed.
 */
#include "platform/ui/world_panel.h"

#include "platform/engine/scene/behaviour_data.h"
#include "platform/ui/ui.h"

namespace tavro {

struct WorldPanelEntry {
    std::string Url;
};
TAVRO_RECORD(WorldPanelEntry, Url);

WorldPanel::WorldPanel(std::string url) : Renderer(RendererKind::Mesh), m_Url(std::move(url)) {}

WorldPanel::WorldPanel(const BehaviourData& data)
    : Renderer(RendererKind::Mesh, data), m_Url(data.As<WorldPanelEntry>().Url) {}

// `m_Content` is left out on purpose: sharing it would let one panel's end dispose the other's
// widgets.
WorldPanel::WorldPanel(const WorldPanel& other)
    : Renderer(other), RenderCamera(other.RenderCamera), m_Url(other.m_Url) {}

WidgetGroup& WorldPanel::Content() {
    if (!m_Content) {
        m_Content = Ui::Current().Packages.Create(m_Url);
        m_Content->PivotIsAnchor = true;
    }
    return *m_Content;
}

void WorldPanel::Draw(DrawList& list, const Affine& toPixels) {
    // Widgets count y downwards and the scene upwards, so y is flipped before they draw.
    const Affine flipped = toPixels * Affine::Of({0, 0}, 0, {1, -1});
    Content().Draw({list, flipped, Tint});
}

void WorldPanel::OnDestroy() {
    // Tests the field rather than calling `Content`, which would create the group just to dispose
    // it.
    if (m_Content) m_Content->Dispose();
}

}  // namespace tavro
