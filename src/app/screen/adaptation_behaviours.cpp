#include "app/screen/adaptation_behaviours.h"

#include "app/game_entry.h"
#include "app/screen/adaptation_component.h"
#include "core/checked.h"
#include "platform/engine/drawing/canvas.h"
#include "platform/engine/scene/node.h"
#include "presentation/fight_component.h"
#include "presentation/game_view.h"

namespace tavro {

AdaptationComponent& AdaptationBase::Adaptation() { return Require(GameEntry::Adaptation, "the adaptation component"); }

void AdaptationBase::OnStart() {
    m_Resizes = Adaptation().OnScreenResize.Connect([this] { OnScreenResize(); });
}

void AdaptationCanvas::OnStart() {
    AdaptationBase::OnStart();
    CanvasScaler* present = Owner().Get<CanvasScaler>();
    m_CanvasScaler = present ? *present : Owner().Add<CanvasScaler>();
    m_CanvasScaler->ScalesWithScreen = true;
    m_CanvasScaler->ReferenceResolution = {Adaptation().DefaultWidth, Adaptation().DefaultHeight};
    m_CanvasScaler->MatchHeight = 0;
}

void AdaptationCanvas::OnScreenResize() {
    if (!m_CanvasScaler) return;
    const AdaptationComponent& screen = Adaptation();
    const bool isWiderThanDesign =
        screen.WideMode ? screen.ActualRatio >= screen.DefaultRatio : screen.ActualRatio > screen.DefaultRatio;
    m_CanvasScaler->MatchHeight = isWiderThanDesign ? 1 : 0;
}

void AdaptationProCamera2D::OnStart() {
    AdaptationBase::OnStart();
    OnScreenResize();
}

void AdaptationProCamera2D::OnScreenResize() {
    if (GameEntry::Fight && GameEntry::Fight->GameView) GameEntry::Fight->GameView->ResizeCamera();
}

}  // namespace tavro
