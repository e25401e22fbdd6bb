/*
 * Requests the texture at the loader's address and takes the answer only while the same loader is
 * alive, undisposed and still at that address. A failure is logged even when nobody waits for it
 * any more.
 */
#include "hotupdate/ui/custom_gloader.h"

#include "app/game_entry.h"
#include "core/log.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/resources/resource_manager.h"
#include "presentation/fight_events.h"

namespace tavro {

void CustomGLoader::LoadExternal() {
    // The weak pointer does not keep the loader alive during the load, and the address is copied
    // to be compared with the later one.
    const auto stillWaiting = [weak = weak_from_this(), url = Url()] {
        const auto loader = std::static_pointer_cast<CustomGLoader>(weak.lock());
        return loader && !loader->IsDisposed() && loader->Url() == url ? loader : nullptr;
    };
    const auto onSuccess = [stillWaiting](std::shared_ptr<Texture> texture) {
        const auto loader = stillWaiting();
        if (!loader) return;
        loader->CompleteExternalLoad(std::move(texture));
        GameEntry::Event->FireNow(loader.get(), CustomGLoaderSuccessEventArgs::Create());
    };
    const auto onFailure = [stillWaiting](const LoadFailure& failure) {
        Log::Error("装载器加载资源 '{0}' 失败， error message '{1}'.", failure.AssetName, failure.ErrorMessage);
        if (const auto loader = stillWaiting()) loader->FailExternalLoad();
    };
    GameEntry::Resource->LoadAsset<Texture>(Url(), onSuccess, onFailure);
}

}  // namespace tavro
