#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

// The replies of the platform's servers. The fields are named as the servers spell them.

namespace tavro {

struct ServerConfigData {
    std::string platform;
    std::string channel;
    std::string channel_name;
    std::vector<std::string> client;
    std::string timezone;
    int32_t time_offset = 0;  ///< Seconds ahead of UTC.
    int32_t environment = 0;  ///< 0 is the store's review.
    std::string login_url;
    std::string api_url;
    std::string gift_url;
    std::string replay_url;
    std::string error_url;
    std::string servers_url;
    std::string step_url;
    std::string order_url;
    std::optional<std::string> min_ver;  ///< The oldest game that may start. A reply without it is malformed.
    std::string deposit_url;
    std::string res_ver;
    std::string fight_server_ver;
    std::string fight_config_ver;
    std::string res_dir;  ///< What follows its last "_" names the version file.
    std::vector<std::string> res_url;
    std::string product;
};
TAVRO_RECORD(ServerConfigData, platform, channel, channel_name, client, timezone, time_offset, environment, login_url,
             api_url, gift_url, replay_url, error_url, servers_url, step_url, order_url, min_ver, deposit_url, res_ver,
             fight_server_ver, fight_config_ver, res_dir, res_url, product);

/// The answer to the configuration query.
struct ServerConfigInfo {
    using DataTable = ServerConfigData;

    bool status = false;  ///< False when the server refuses.
    std::string message;
    std::optional<DataTable> data;
};
TAVRO_RECORD(ServerConfigInfo, status, message, data);

struct ReplayInfoData {
    std::string replay_url;
    int32_t version = 0;
};
TAVRO_RECORD(ReplayInfoData, replay_url, version);

/// The answer when the hot-update code asks where a replay is.
struct ReplayInfo {
    using DataTable = ReplayInfoData;

    bool status = false;
    std::string message;
    std::optional<DataTable> data;
};
TAVRO_RECORD(ReplayInfo, status, message, data);

}  // namespace tavro
