/*
 * Shows a pick-up and picks its animation from the prop's configuration and state. Linking clears
 * the one-off flags, starts the waiting or normal animation and runs a first update. Each update
 * then moves the node, refreshes the progress panel, advances the figure and checks whether the
 * prop has become active or been got.
 */
#include "presentation/views/prop_view.h"

#include "fight/entities/prop_entity.h"
#include "fight/framework/records/prop_info.h"
#include "presentation/helpers/entity_view_helper.h"

namespace tavro {

const PropEntity& PropView::PropData() const { return static_cast<const PropEntity&>(*EntityData); }

void PropView::FindParts() {
    Node& root = GetNode();
    m_Figure = Figure(root.Get<Skeleton>(), root.Name);
    if (WorldPanel* panel = OverheadPanel::Find(root, "PropState")) m_PropState.emplace(*panel);
}

void PropView::OnLink() {
    // The flags belong to one showing. Left set, they would keep the next prop from playing its
    // one-off animations.
    m_GetAnimPlayed = false;
    m_ActiveAnimPlayed = false;
    StartAnimation();
    if (m_EntityViewHelper) m_EntityViewHelper->InitHelper(m_Figure.Get());
    UpdateByData(true, 0);
}

void PropView::StartAnimation() {
    m_Figure.TakeOver(/*mixSeconds=*/0);
    m_Figure.Stop();

    const PropInfo& info = *PropData().Info;
    // A prop with neither setting stays on the stopped figure.
    if (info.DelayActive) {
        m_Figure.Play(info.WaitAnimation);
    } else if (info.SetNormalAnimation) {
        m_Figure.Play(info.NormalAnimation);
    }
}

void PropView::UpdateByData(bool onShow, float elapseSeconds) {
    const PropEntity& prop = PropData();
    SmoothTransform(prop.Transform.Pos, elapseSeconds, onShow);
    // The panel takes a fraction: 0.5 out of a needed 2 gives 0.25.
    if (m_PropState) m_PropState->SetProgress(prop.ContinuousGetProgress / prop.Info->ContinuousCollisionGetTime);
    m_Figure.Advance(elapseSeconds);
    UpdateAnimation();
}

void PropView::UpdateAnimation() {
    const PropEntity& prop = PropData();
    const PropInfo& info = *prop.Info;
    // Being got goes before becoming active. The flag is needed because the prop may stay dead for
    // many updates, each of which would restart the animation.
    if (info.SetGetAnimation && prop.IsDead && !m_GetAnimPlayed) {
        m_GetAnimPlayed = true;
        m_Figure.Play(info.GetAnimation, {.Loop = info.GetAnimationLoop});
    } else if (info.DelayActive && prop.IsActive && !m_ActiveAnimPlayed) {
        m_ActiveAnimPlayed = true;
        m_Figure.Play(info.ActiveAnimation, {.Loop = false});
        if (info.SetNormalAnimation) m_Figure.Append(info.NormalAnimation);
    }
}

void PropView::GetPropEvent() {
    if (m_EntityViewHelper) m_EntityViewHelper->TriggerEventByType(EntityViewEventTriggerType::GetProp);
}

}  // namespace tavro
