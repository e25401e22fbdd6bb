#pragma once

#include <functional>
#include <string>

#include "app/screen/ui_configure.h"
#include "platform/framework/app_component.h"

namespace tavro {

/// What the start-up has to go on before any server has answered.
class BuiltinDataComponent : public AppComponent {
public:
    BuiltinDataComponent(std::string serverUrl, std::string channelName)
        : ServerUrl(std::move(serverUrl)), ChannelName(std::move(channelName)) {}

    /// The address of the platform configuration for this channel and game version.
    std::string GetConfigUrl() const;

    /// Each call opens a window of its own.
    void ShowConfirmWindow(std::function<void()> callback, ConfirmType type);
    void ShowRestartGameWindow(std::function<void()> callback);

    std::string ServerUrl;    ///< Scheme and host of the platform server, with no "/" after.
    std::string ChannelName;  ///< Of a build without a channel.
    int32_t ResTag = 0;
};

}  // namespace tavro
