#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/sdk/sdk_settings.h"
#include "platform/engine/drawing/camera_controller.h"
#include "platform/engine/engine.h"
#include "platform/framework/resources/resource_settings.h"

namespace tavro {

/// What tells one build of the client from another.
struct ApplicationSettings {
    EngineSettings Engine{};  ///< Its data folder is the project's "data".
    ResourceSettings Resources{};
    SdkSettings Sdk{};
    AdvertSettings Adverts{};

    std::string ServerUrl{};    ///< Of the platform server, until the launch settings or the channel name another.
    std::string ChannelName{};  ///< For a build without a channel.

    std::string StoreUrl{};  ///< Scheme and host of the store that a forced update leads to.
    std::string ApplicationId = "tavro";

    /// Back to front.
    std::vector<std::string> SortingLayers{"Background", "Default", "Enemy",  "Prop",  "BulletTeam",
                                           "BulletSelf", "Hero",    "Bullet", "Effect"};
    /// The shakes of the fight camera, by the names that configuration rows give.
    std::map<std::string, ShakePreset> ShakePresets{
        {"Small", {.Amplitude = {6, 6}, .Duration = 0.2f}},
        {"Medium", {.Amplitude = {14, 14}, .Duration = 0.35f}},
        {"Large", {.Amplitude = {28, 28}, .Duration = 0.6f}},
    };
};

}  // namespace tavro
