/*
 * Forwards animation, skin, colour and flash to a skeleton that may be null, so that a view can
 * call it without a check of its own. Names are looked up before they are used.
 */
#include "presentation/views/figure.h"

#include "presentation/helpers/missing_content.h"

namespace tavro {

void Figure::Reset() {
    if (m_Skeleton) m_Skeleton->Initialize();
    EndFlash();
}

void Figure::TakeOver(std::optional<float> mixSeconds) {
    if (!m_Skeleton) return;
    Reset();
    // Set after `Reset`, so that nothing `Initialize` does can undo it. Without a mix time,
    // `DefaultMix` is left alone.
    m_Skeleton->UpdatesItself = false;
    if (mixSeconds) m_Skeleton->DefaultMix = *mixSeconds;
}

void Figure::Advance(float seconds) {
    if (m_Skeleton) m_Skeleton->Advance(seconds);
}

void Figure::Play(const std::string& name, Playback playback) {
    if (CanPlay(name)) m_Skeleton->Track.Play(name, playback);
}

void Figure::Append(const std::string& name, Playback playback) {
    if (CanPlay(name)) m_Skeleton->Track.Append(name, playback);
}

void Figure::Stop() {
    if (m_Skeleton) m_Skeleton->Track.Clear();
}

bool Figure::CanPlay(const std::string& name) const {
    if (HasAnimation(name)) return true;
    // An empty name is skipped without a report. `HeroView::SetAnimation` passes one for a custom
    // animation that has no name.
    if (m_Skeleton && !name.empty()) ReportMissingContent(m_PrefabName, "animation", name);
    return false;
}

void Figure::SetSkin(const std::string& name) {
    if (!m_Skeleton) return;
    if (!m_Skeleton->Track.Book().Skins.Contains(name)) return ReportMissingContent(m_PrefabName, "skin", name);
    m_Skeleton->SetSkin(name);
}

void Figure::SetColor(Vector3 color) {
    if (m_Skeleton) m_Skeleton->Color = {color.x, color.y, color.z, m_Skeleton->Color.A};
}

void Figure::SetAlpha(float alpha) {
    if (m_Skeleton) m_Skeleton->Color.A = alpha;
}

void Figure::SetSortingOrder(int32_t order) {
    if (m_Skeleton) m_Skeleton->SortingOrder = order;
}

void Figure::Flash(Vector3 color, float intensity) {
    if (!m_Skeleton) return;
    // Reuses the material while a flash lasts, as `Flash` may be called in every frame; `EndFlash`
    // drops it.
    Material& flash = m_Skeleton->Override ? *m_Skeleton->Override : m_Skeleton->Override.emplace();
    flash.Colors.Set("_Screen", {color.x, color.y, color.z, 1});
    flash.Floats.Set("_Intensity", intensity);
}

void Figure::EndFlash() {
    if (m_Skeleton) m_Skeleton->Override.reset();
}

}  // namespace tavro
