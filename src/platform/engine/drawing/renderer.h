#pragma once

#include <optional>
#include <string>

#include "core/ordered_map.h"
#include "platform/engine/drawing/draw_list.h"
#include "platform/engine/scene/behaviour.h"

namespace tavro {

class BehaviourData;

/// Named values for a renderer. The floats "_YOpacity", "_Alpha" and "Alpha" each scale its opacity, and the colour
/// "_Screen" times the float "_Intensity" is added on top, as a flash. Others are only kept.
struct Material {
    OrderedMap<std::string, float> Floats;
    OrderedMap<std::string, Color> Colors;

    /// The product of the three opacities, each taken from `overrides` if that has it.
    float Opacity(const Material* overrides = nullptr) const;

    /// Transparent when there is no flash.
    Color Flash(const Material* overrides = nullptr) const;
};

enum class RendererKind : int32_t { Sprite, Mesh, Particle };

/// What every renderer's entry in a prefab may say.
struct RendererSettings {
    std::string SortingLayer = "Default";
    int32_t SortingOrder = 0;
    Color Tint;
    bool Additive = false;
    tavro::Material Material;
};

/// A behaviour that cameras draw: by sorting layer, then by order, then in the order of the scene.
class Renderer : public Behaviour, public RendererSettings {
public:
    explicit Renderer(RendererKind kind) : Kind(kind) {}
    Renderer(RendererKind kind, const BehaviourData& data);

    /// `toPixels` maps the node's own space, y up, to the pixels of the list.
    virtual void Draw(DrawList& list, const Affine& toPixels) = 0;

    RendererKind Kind;
    std::optional<tavro::Material> Override;  ///< Its values win over those of the material.

protected:
    /// Draws a picture upright with its pivot (fractions from its bottom left) at the origin, as the material says.
    /// A size of zero stands for the picture's own, at one unit per pixel.
    void DrawSprite(DrawList& list, const Sprite& sprite, Vector2 size, Vector2 pivot, const Affine& toPixels,
                    Color tint = {}) const;
};

/// Draws the renderers on and below `node` in their sorted order, with `toPixels` mapping the space of its parent.
/// This is how a piece of the scene is shown inside something else, such as a UI.
void DrawSubtree(const Node& node, DrawList& list, const Affine& toPixels);

}  // namespace tavro
