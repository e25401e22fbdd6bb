#pragma once

#include <string>

namespace tavro {

/// The platform servers that a channel handler chooses from: each a scheme and host, with no "/" after.
struct SdkSettings {
    std::string ProductionServerUrl{};
    std::string IntranetServerUrl{};
    std::string ChannelTestServerUrl{};
    /// A server whose address contains this takes test deposits. Empty matches none.
    std::string IntranetHost{};
};

struct AdvertSettings {
    bool AutoInitialize = true;
    std::string RewardedAdUnitId{};  ///< Without one, starting the adverts logs an error.
};

}  // namespace tavro
