/*
 * Builds the address of the configuration query and opens the confirm windows that the start-up
 * steps share.
 */
#include "app/startup/builtin_data_component.h"

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "app/utility/web_utility.h"
#include "platform/framework/base_component.h"

namespace tavro {

std::string BuiltinDataComponent::GetConfigUrl() const {
    const std::string channel = WebUtility::EscapeString(GameEntry::Sdk->GetChannelName().value_or(""));
    const std::string version = WebUtility::EscapeString(GameEntry::Base->GameVersion());
    // The version goes in twice: 1.2.0 gives version=1.2.0 and res_tag=android_1.2.0.
    return Format("{0}/service/domain?channel={1}&version={2}&res_tag=android_{2}", ServerUrl, channel, version);
}

void BuiltinDataComponent::ShowConfirmWindow(std::function<void()> callback, ConfirmType type) {
    // No member keeps the window, so it has to hold itself for as long as it is open.
    std::make_shared<UIConfigure>()->Show(std::move(callback), type);
}

void BuiltinDataComponent::ShowRestartGameWindow(std::function<void()> callback) {
    ShowConfirmWindow(std::move(callback), ConfirmType::Retry);
}

}  // namespace tavro
