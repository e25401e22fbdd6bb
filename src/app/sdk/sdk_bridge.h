#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/sdk/sdk_records.h"
#include "core/ordered_map.h"
#include "platform/engine/geometry.h"

namespace tavro {

/// The companion of `SdkComponent`: it reads the launch settings, and shows shares where no host does.
class SdkBridge {
public:
    using TouchEndCallbacks = OrderedMap<std::shared_ptr<Widget>, std::function<void()>>;

    static void InitLocalConfig();
    /// Reads "gameinfo.json" in the next frame. With or without it, the channel is then started.
    static void LoadLocalConfig();
    /// Applies that file's text, and starts the channel.
    static void SetLocalConfig(const std::string& localConfig);

    /// The part of the UI that the share shows, for the kinds that show one.
    static std::optional<Rect> TryGetShareRect(const ShareInfo& info);
    /// Previews the picture at `path`, or the rectangle when that is blank. The callback gets the share's `ExtraData`
    /// once the player has dismissed the preview, or at once when the content has none.
    static void ShowShareRect(const ShareInfo& data, const Rect& rect, const std::string& path,
                              std::function<void(const std::string&)> shareCallback);

    /// Calls back for each widget that takes a touch at that screen pixel, and drops the widgets that are disposed.
    static void CheckTouchObjectEnd(TouchEndCallbacks& events, float touchX, float touchY);
};

}  // namespace tavro
