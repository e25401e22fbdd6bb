#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/server/server_config_info.h"
#include "platform/framework/app_component.h"

namespace tavro {

struct ServerTimeZone {
    std::string Id;
    int32_t BaseUtcOffset = 0;  ///< Seconds.
    std::string DisplayName;
    std::string StandardName;
};
TAVRO_RECORD(ServerTimeZone, Id, BaseUtcOffset, DisplayName, StandardName);

/// What the servers have told the client, and the session that the login fills in.
class ServerDataComponent : public AppComponent {
public:
    // From the platform configuration; empty or 0 until that has arrived.
    const std::string& Platform() const { return Data().platform; }
    const std::string& Channel() const { return Data().channel; }
    const std::string& ApiUrl() const { return Data().api_url; }
    const std::string& DepositUrl() const { return Data().deposit_url; }
    const std::string& GiftUrl() const { return Data().gift_url; }
    const std::string& ServerUrl() const { return Data().servers_url; }
    const std::string& LoginUrl() const { return Data().login_url; }
    const std::string& ReplayUrl() const { return Data().replay_url; }
    const std::string& ErrorUrl() const { return Data().error_url; }
    const std::string& StepUrl() const { return Data().step_url; }
    const std::string& OrderUrl() const { return Data().order_url; }
    int64_t TimeOffset() const { return Data().time_offset; }

    /// Picks one of the configuration's resource addresses at random.
    void InitResUrl();
    void InitTimeOffset();
    /// Finds out whether this is the store's review, which plays without music or sound.
    void InitInspectEnv();

    bool IsInspectEnv() const { return m_IsInspectEnv; }
    bool IsIosAppInspectEnv() const { return m_IsInspectEnv; }
    bool IsIosInspectEnv() const { return false; }

    /// The server's clock in seconds. Once set, it runs on by itself.
    int64_t Timestamp() const;
    void SetTimestamp(int64_t seconds) { m_Timestamp = static_cast<double>(seconds); }
    /// That clock as "MM/dd/yyyy HH:mm:ss"; empty until the configuration and the hot-update code are there.
    std::string ServerDateTime() const;

    std::shared_ptr<tavro::ServerConfigInfo> ServerConfigInfo;
    int32_t LocalInspectEnv = 0;  ///< With a local CDN, 1 forces the review and more than 1 rules it out.
    std::string ResDir;           ///< The number of the version file; "0" for none.
    std::string ResUrl;
    std::optional<ServerTimeZone> TimeZoneInfo;

    // The session.
    std::string Account;
    int32_t ServerId = 0;
    std::string Token;
    std::string Area;
    int32_t Uin = 0;
    std::string ServerIp;
    int32_t ServerPort = 0;
    int32_t KcpPort = 0;
    std::string Wss;
    std::string Sign;  ///< Bytes.

private:
    void OnUpdate(const FrameTime& time) override { m_Timestamp += time.UnscaledDelta; }
    bool HasData() const { return ServerConfigInfo && ServerConfigInfo->data; }
    const ServerConfigData& Data() const;

    bool m_IsInspectEnv = false;
    double m_Timestamp = 0;
};

}  // namespace tavro
