/*
 * Works out opacity and flash from a material and its overrides, and uses them to draw a sprite
 * once normally and, if it flashes, once more on top. DrawSubtree draws part of the scene through
 * a queue of its own, without any camera.
 */
#include "platform/engine/drawing/renderer.h"

#include "platform/engine/drawing/compositor.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/behaviour_data.h"

namespace tavro {

TAVRO_RECORD(Material, Floats, Colors);
TAVRO_RECORD(RendererSettings, SortingLayer, SortingOrder, Tint, Additive, Material);

namespace {

float FloatOf(const Material& material, const Material* overrides, const std::string& name, float fallback) {
    // The override wins, then the material, then the fallback, so an override need only hold the
    // values that it changes.
    const float own = material.Floats.ValueOr(name, fallback);
    return overrides ? overrides->Floats.ValueOr(name, own) : own;
}

}  // namespace

float Material::Opacity(const Material* overrides) const {
    static const std::string names[] = {"_YOpacity", "_Alpha", "Alpha"};
    float opacity = 1;
    // A missing name counts as 1, and those present multiply: "_Alpha" and "Alpha" at 0.5 each
    // give 0.25.
    for (const std::string& name : names) opacity *= FloatOf(*this, overrides, name, 1);
    return opacity;
}

Color Material::Flash(const Material* overrides) const {
    const float intensity = FloatOf(*this, overrides, "_Intensity", 0);
    if (intensity <= 0) return Color::Transparent();
    const Color own = Colors.ValueOr("_Screen", Color::Transparent());
    // Intensity and colour are looked up separately, so an override can start a flash in the
    // material's own colour by setting "_Intensity" alone.
    return (overrides ? overrides->Colors.ValueOr("_Screen", own) : own).Faded(intensity);
}

Renderer::Renderer(RendererKind kind, const BehaviourData& data)
    : RendererSettings(data.As<RendererSettings>()), Kind(kind) {}

void Renderer::DrawSprite(DrawList& list, const Sprite& sprite, Vector2 size, Vector2 pivot, const Affine& toPixels,
                          Color tint) const {
    if (size == Vector2(0, 0)) size = sprite.Region.Size();
    if (size.x == 0 || size.y == 0) return;

    // From the top edge downwards, against the y axis.
    const Rect area{-pivot.x * size.x, (1 - pivot.y) * size.y, size.x, -size.y};
    const tavro::Material* overrides = Override ? &*Override : nullptr;
    const Color color = (Tint * tint).Faded(Material.Opacity(overrides));
    list.AddSprite(sprite, area, toPixels, color, Additive ? BlendMode::Additive : BlendMode::Normal);

    // The flash fades with the sprite's final alpha, so a sprite that has faded out does not go on
    // glowing.
    const Color flash = Material.Flash(overrides).Faded(color.A);
    if (flash.A > 0) list.AddSprite(sprite, area, toPixels, flash, BlendMode::Additive);
}

void DrawSubtree(const Node& node, DrawList& list, const Affine& toPixels) {
    RenderQueue queue;
    queue.Gather(node, Engine::Current().SortingLayers);
    queue.Draw(list, toPixels);
}

}  // namespace tavro
