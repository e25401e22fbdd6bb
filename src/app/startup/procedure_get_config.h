#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/startup/procedure_base.h"

namespace tavro {

/// Fetches the platform configuration, holds back a game that is too old, and goes on as the resource mode says.
class ProcedureGetConfig : public ProcedureBase {
public:
    /// `serverAdvice`, when there is one, is logged after each failure to fetch the configuration.
    explicit ProcedureGetConfig(std::string serverAdvice = "") : m_ServerAdvice(std::move(serverAdvice)) {}

    /// Whether `gameVersion` is at least `minVersion`. False unless both have three parts; a part that has to be
    /// compared and is no number raises a DataError.
    static bool CheckVersionEnable(std::string_view gameVersion, std::string_view minVersion);

    /// Takes the resource directory from the CDN of the launch settings instead. No build starts this by itself.
    void RequestLocalVersion();

private:
    void OnEnter() override;
    void OnUpdate(const FrameTime& time) override;

    void GetServerConfig();
    void OnWebGetConfigSuccess(const std::string& text);
    void ApplyConfig(const std::string& text);
    void FailToGetConfig();
    void ShowRetryWindow();
    void StartPackagedResources();
    void InitVersionResource();
    void OnResourcesInitialized(int64_t hotVersion, const std::string& errorMessage);

    const std::string m_ServerAdvice;
    bool m_GetConfigComplete = false;
    bool m_StartInit = false;  ///< The packaged resources are being initialised.
};

}  // namespace tavro
