#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/app_component.h"

namespace tavro {

class UIBackground;

/// Ties the UI layer to the application: pictures load through the resource manager, and requests for screens go on
/// to the hot-update script.
class FGUIComponent : public AppComponent {
public:
    FGUIComponent();

    void ShowFloatTip(std::string_view text);
    void ShowDialog(int32_t id, std::function<void()> callback);
    void PlayBubble(int32_t id);
    void PlayHeroShow(int32_t assistId);
    void EnterFightGuide(int32_t guideId);
    void PlayVideo(int32_t id, std::function<void()> callback);

    /// The words of a marked-up text.
    static std::string ParseUBBToText(std::string_view text);

    // For the script's pool of UI instances. Times are in seconds.
    float InstanceAutoReleaseInterval = 60;
    int32_t InstanceCapacity = 16;
    float InstanceExpireTime = 60;
    int32_t InstancePriority = 0;

    const std::shared_ptr<UIBackground> Background;

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace tavro
