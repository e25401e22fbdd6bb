#pragma once

#include "app/sdk/sdk_handler_base.h"

namespace tavro {

class Host;
class HostJson;
class IHostActivity;

/// What the handlers of the Android channels share: they pass requests to the host activity by method name.
class AndroidSdk : public SdkHandlerBase {
public:
    using SdkHandlerBase::SdkCallFunction;

    AndroidSdk(SdkComponent& facade, Host& host) : SdkHandlerBase(facade), m_Host(host) {}

    void Init() override;
    std::optional<std::string> GetChannelName() const override { return m_ChannelId; }
    void SdkLogin() override;
    void SdkLogout() override;
    std::optional<std::string> SdkCallFunction(const std::string& jsonData) override;
    void SdkPay(const SdkPayOrderInfo& payInfo) override;
    bool AllowLaunch() const override { return m_AllowLaunch; }
    void SdkShare(const ShareInfo& data) override;
    void UpdateStepTime(int32_t id, const std::string& name, int64_t duration) override;

    void OnSdkLoginSuccess(const std::string& jsonData) override;
    void OnSdkLoginFailure(const std::string& jsonData) override;
    void OnSdkPaySuccess(const std::string& jsonData) override;
    void OnSdkPayFailure(const std::string& jsonData) override;
    void OnSdkPayCancel(const std::string& jsonData) override;

    // Neither channel has these.
    void SdkToQuestionnaire() {}
    void SdkPurchase(const std::string& /*json*/) {}
    void SdkGetProductInfo(const std::vector<std::string>& /*productIds*/) {}

protected:
    IHostActivity& Activity() const;
    /// The order as the host is sent it.
    virtual Json DescribeOrder(const SdkPayOrderInfo& payInfo) const;

    /// Lets the start-up go on, against that server.
    void CompleteInit(const HostJson& facts, const std::string& serverUrl);
    /// The same for a host that describes its channel, and may ask for the intranet's server instead.
    void CompleteInitWithChannelFacts(const HostJson& facts, const std::string& publicServerUrl);

    Host& m_Host;
    bool m_IsIntra = false;
    bool m_IsLocalLogin = false;

private:
    /// On the intranet, the game's own account chooser and test deposits may stand in for the channel's.
    bool UsesLocalLogin() const { return m_IsIntra && m_IsLocalLogin; }

    bool m_AllowLaunch = false;
    std::optional<std::string> m_ChannelId;
    std::optional<SdkPayOrderInfo> m_LocalPayOrderInfo;  ///< Awaits its test deposit.
};

}  // namespace tavro
