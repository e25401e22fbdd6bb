/*
 * Shows a picture by its address, either a sprite from the packages or a texture loaded through
 * the engine's assets. Only the latter is kept in `m_External` and announced by `TextureDestroyed`
 * when let go.
 */
#include "platform/ui/widgets/picture_loader.h"

#include <utility>

#include "core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace tavro {

void PictureLoader::SetUrl(const std::string& url) {
    if (url == m_Url || IsDisposed()) return;
    ClearPicture();
    m_Url = url;
    if (url.empty()) return;
    if (!UiPackages::IsItemUrl(url)) return LoadExternal();

    const Sprite* sprite = Ui::Current().Packages.FindSprite(url);
    if (sprite) Picture = *sprite;
    m_Failed = !sprite;
}

void PictureLoader::CompleteExternalLoad(std::shared_ptr<Texture> texture) {
    if (!texture) return FailExternalLoad();
    // Has to come before the assignments, as it empties `Picture` and lets go of the earlier
    // texture.
    ClearPicture();
    Picture = Sprite::Whole(texture);
    m_External = std::move(texture);
}

void PictureLoader::LoadExternal() {
    try {
        CompleteExternalLoad(Engine::Current().Assets.Load<Texture>(m_Url));
    } catch (const Error& error) {
        Log::Error("the picture '{0}' cannot be shown: {1}", m_Url, error.what());
        FailExternalLoad();
    }
}

void PictureLoader::FreeExternal(const std::shared_ptr<Texture>& texture) {
    if (Ui* ui = Ui::CurrentOrNull()) ui->Hooks.TextureDestroyed.Raise(texture);
}

void PictureLoader::ClearPicture() {
    Picture = {};
    m_Failed = false;
    // The member is emptied first, so a hook that comes back here does not free the texture twice.
    if (m_External) FreeExternal(std::exchange(m_External, nullptr));
}

}  // namespace tavro
