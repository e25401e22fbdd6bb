#pragma once

#include <memory>

#include "fight/framework/pure/pure_view_service.h"
#include "presentation/services/row_loading_service.h"
#include "presentation/services/view_queue.h"

// The services of a preview: a small fight that the UI shows in a picture.
namespace tavro {

class Texture;

/// Preloads no views, so loading is complete as soon as the rows are in. A skip fight uses it too.
class AnimResService : public RowLoadingService {
public:
    std::string_view ClassName() const override { return "AnimResService"; }
    /// Unloads all rows at once, whatever else is running.
    void DoDestroy() override;

    void LoadGameResource() override;
    void SaveReplay(const std::string&) override {}
    void DoUpdate(float) override {}

    bool HasDestroy() const { return m_IsDestroy; }
};

/// Shows only ships, heroes, enemies, bullets and dragons, and has the animation camera draw them into a texture.
class AnimViewService : public PureViewService {
public:
    std::string_view ClassName() const override { return "AnimViewService"; }
    void DoStart() override;
    void DoDestroy() override;

    void RequestAddView(BaseEntity& entity) override;
    void ApplyAddView() override { m_NeedCheckList.ShowRequested(); }
    /// A dragon's view stays.
    void RemoveView(BaseEntity& entity) override;

    std::shared_ptr<Texture> RenderTexture;  ///< Set it before the logic starts. It is let go of at the end.

private:
    ViewQueue m_NeedCheckList;
};

}  // namespace tavro
