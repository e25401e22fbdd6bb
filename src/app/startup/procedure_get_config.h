#pragma once

#include <string>
#include <string_view>

#include "app/startup/procedure_base.h"

namespace tavro {

/// Fetches the platform configuration, holds back a game that is too old, and goes on as the resource mode says.
class ProcedureGetConfig : public ProcedureBase {
public:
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
    void ShowRetryWindow();
    void StartPackagedResources();
    void InitVersionResource();
    void OnResourcesInitialized(int64_t hotVersion, const std::string& errorMessage);

    bool m_GetConfigComplete = false;
    bool m_StartInit = false;  ///< The packaged resources are being initialised.
};

}  // namespace tavro
