/*
 * Fades a bullet's renderers by the ratio of the wanted to the present percentage, and moves those
 * on a bullet layer to the layer of the bullet's side. Both public methods read a setting and end
 * in FadeTo, which remembers the percentage it reached. The next call multiplies on from there,
 * not from the prefab's values.
 */
#include "presentation/views/bullet_opacity.h"

#include <algorithm>
#include <array>

#include "app/game_entry.h"
#include "app/server/server_data_component.h"
#include "core/text.h"
#include "platform/engine/drawing/renderer.h"
#include "platform/engine/scene/node.h"
#include "platform/framework/setting_store.h"

namespace tavro {
namespace {

// Being above zero, this floor also keeps m_Percent a valid divisor in FadeTo, and lets a faded
// copy be scaled back up.
constexpr int32_t FaintestPercent = 20;
constexpr int32_t OpaquePercent = 100;
constexpr std::array OpacityNames{BulletOpacity::Y_OPACITY, BulletOpacity::ALPHA_, BulletOpacity::ALPHA};

bool CheckIsBulletLayer(const std::string& layer) {
    return layer == BulletOpacity::BULLET_ORIGINAL || layer == BulletOpacity::BULLET_SELF ||
           layer == BulletOpacity::BULLET_TEAM;
}

void ScaleOpacities(Material& material, float factor) {
    for (const char* name : OpacityNames) {
        if (float* opacity = material.Floats.Find(name)) *opacity *= factor;
    }
}

/// Particles are faded through overriding values, and keep their material as it is.
void FadeParticles(Renderer& particles, float factor) {
    // The first fade copies the opacities that the material has; later ones find the override in
    // place and scale it further.
    if (!particles.Override) {
        Material opacities;
        for (const char* name : OpacityNames) {
            if (const float* opacity = particles.Material.Floats.Find(name)) opacities.Floats.Set(name, *opacity);
        }
        // A material with none of these names gets no override at all.
        if (opacities.Floats.empty()) return;
        particles.Override = std::move(opacities);
    }
    ScaleOpacities(*particles.Override, factor);
}

void Fade(Renderer& renderer, float factor) {
    switch (renderer.Kind) {
        case RendererKind::Sprite: renderer.Tint.A *= factor; break;
        case RendererKind::Mesh: ScaleOpacities(renderer.Material, factor); break;
        case RendererKind::Particle: FadeParticles(renderer, factor); break;
    }
}

void SetBulletAlphaAndOrder(const Node& view, float factor, const char* sortingLayer) {
    for (Renderer* renderer : view.GetAllInChildren<Renderer>(Search::IncludeInactive)) {
        Fade(*renderer, factor);
        // Copies moved by an earlier showing count as well, so they can change sides; renderers on
        // other layers stay where they are.
        if (CheckIsBulletLayer(renderer->SortingLayer)) renderer->SortingLayer = sortingLayer;
    }
}

}  // namespace

void BulletOpacity::ApplyOwnSetting(const Node& view) {
    // The key holds the Uin, so this setting is kept separately for each one, unlike the team's.
    const std::string key = Format("Setting.SelfBulletAlpha{0}", GameEntry::ServerData->Uin);
    FadeTo(view, GameEntry::Setting->GetInt(key, OpaquePercent), BULLET_SELF);
}

void BulletOpacity::ApplyTeamSetting(const Node& view) {
    FadeTo(view, GameEntry::Setting->GetInt("Setting.TeamBulletAlpha", FaintestPercent), BULLET_TEAM);
}

// A bullet that was never faded stays on its own layer.
void BulletOpacity::FadeTo(const Node& view, int32_t percent, const char* sortingLayer) {
    const int32_t wanted = std::clamp(percent, FaintestPercent, OpaquePercent);
    if (wanted == m_Percent) return;

    // From 100 to 50 the factor is 0.5, and from 50 to 20 it is 0.4, which leaves 0.2 of the
    // prefab's opacity.
    SetBulletAlphaAndOrder(view, static_cast<float>(wanted) / static_cast<float>(m_Percent), sortingLayer);
    m_Percent = wanted;
}

}  // namespace tavro
