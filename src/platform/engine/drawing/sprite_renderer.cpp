/*
 * Builds a sprite renderer from scene data and draws it once its picture is known. A picture
 * without an atlas name is loaded in the constructor; otherwise both names are kept and OnCreate
 * asks the engine's AtlasRequested signal for the atlas. The answer may come at any time, and Draw
 * skips the renderer until then.
 */
#include "platform/engine/drawing/sprite_renderer.h"

#include "platform/engine/assets/sprite_atlas.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/behaviour_data.h"

namespace tavro {

struct SpriteEntry {
    std::string Image;
    std::string Atlas;
    Vector2 Size{0, 0};
    Vector2 Pivot{0.5f, 0.5f};
};
TAVRO_RECORD(SpriteEntry, Image, Atlas, Size, Pivot);

SpriteRenderer::SpriteRenderer(const BehaviourData& data) : Renderer(RendererKind::Sprite, data) {
    const auto entry = data.As<SpriteEntry>();
    Size = entry.Size;
    Pivot = entry.Pivot;
    if (entry.Atlas.empty()) {
        Sprite = data.LoadSprite(entry.Image);
    } else {
        m_AwaitedAtlas = entry.Atlas;
        m_AwaitedSprite = entry.Image;
    }
}

void SpriteRenderer::OnCreate() {
    if (m_AwaitedAtlas.empty()) return;
    Engine::Current().AtlasRequested.Raise(m_AwaitedAtlas,
                                           [self = SceneRef(*this)](std::shared_ptr<SpriteAtlas> atlas) {
                                               // The renderer may be gone by the time the answer
                                               // comes. A null atlas leaves the names in place, so
                                               // a later answer can still fill in the sprite.
                                               if (!self || !atlas) return;
                                               self->Sprite = atlas->Get(self->m_AwaitedSprite);
                                               // Emptying this name is what lets Draw go ahead.
                                               self->m_AwaitedAtlas.clear();
                                           });
}

void SpriteRenderer::Draw(DrawList& list, const Affine& toPixels) {
    if (m_AwaitedAtlas.empty()) DrawSprite(list, Sprite, Size, Pivot, toPixels * Pose, PoseTint);
}

}  // namespace tavro
