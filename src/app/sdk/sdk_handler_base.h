#pragma once

#include "app/sdk/sdk_handler.h"

namespace tavro {

class SdkComponent;

/// What every handler does alike.
class SdkHandlerBase : public ISdk {
public:
    using ISdk::SdkCallFunction;

    std::string GetDefaultUserId() const override;
    std::string GetHttpLoginParams() const override { return {}; }
    std::optional<std::string> SdkCallFunction(const std::string&, const Json&) override { return ""; }
    void Update() override {}
    bool ShowAgreement() const override { return false; }
    bool GetIsGuestUser() override { return false; }

    /// Gives the facade the facts about the device.
    void UpdateSdkInfo();

protected:
    explicit SdkHandlerBase(SdkComponent& facade) : m_Facade(facade) {}

    /// Remembers the session's account for the next start.
    static void SaveLocalAccount();

    SdkComponent& m_Facade;
};

}  // namespace tavro
