#pragma once

#include <string>

#include "app/sdk/sdk_settings.h"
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

    std::string StoreUrl{};  ///< Scheme and host of the store that a forced update leads to, unless the launch settings
                             ///< name another.
    std::string ApplicationId = "tavro";

    /// What the user can do about a server that cannot be used: logged after each failure to fetch from it what the
    /// start-up needs (the configuration, the version file, the list of resources, a resource file). None by default.
    std::string ServerAdvice{};
    /// Logged after the resources on the server turn out not to be signed with the trusted key. None by default.
    std::string KeyAdvice{};
};

}  // namespace tavro
