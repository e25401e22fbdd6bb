#pragma once

#include <string>

#include "platform/engine/drawing/renderer.h"

namespace tavro {

/// One picture, or a rectangle of flat colour.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    explicit SpriteRenderer(const BehaviourData& data);

    void Draw(DrawList& list, const Affine& toPixels) override;

    tavro::Sprite Sprite;
    Vector2 Size{0, 0};  ///< Zero for the picture's own, at one unit per pixel.
    Vector2 Pivot{0.5f, 0.5f};

    // How an animator holds the picture, within the node.
    Affine Pose;
    Color PoseTint;

protected:
    void OnCreate() override;

private:
    // A sprite of an atlas that is asked for by name; nothing is drawn until it arrives.
    std::string m_AwaitedAtlas;
    std::string m_AwaitedSprite;
};

}  // namespace tavro
