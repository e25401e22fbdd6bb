#pragma once

#include <memory>
#include <string>

#include "platform/ui/widgets/image_widget.h"

namespace tavro {

/// An image that takes any address: an item of a package, or the name of an asset. An application that loads assets
/// its own way derives from it and sets `UiHooks::MakeLoader`.
class PictureLoader : public ImageWidget {
public:
    const std::string& Url() const { return m_Url; }

    /// Lets go of the present picture and starts on the new one. The same address again changes nothing.
    void SetUrl(const std::string& url);
    void SetIcon(const std::string& url) override { SetUrl(url); }

    bool HasFailed() const { return m_Failed; }

    /// The two answers to `LoadExternal`, which may come in a later frame.
    void CompleteExternalLoad(std::shared_ptr<Texture> texture);
    void FailExternalLoad() { m_Failed = true; }

protected:
    /// Fetches the asset that `Url()` names. This one loads it at once from the engine's assets.
    virtual void LoadExternal();

    /// The picture is no longer shown. This one raises `UiHooks::TextureDestroyed`.
    virtual void FreeExternal(const std::shared_ptr<Texture>& texture);

    void OnDispose() override { ClearPicture(); }

private:
    void ClearPicture();

    std::shared_ptr<Texture> m_External;
    bool m_Failed = false;
};

}  // namespace tavro
