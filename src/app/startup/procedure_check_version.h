#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen/ui_configure.h"
#include "app/startup/procedure_base.h"
#include "app/startup/version_info.h"
#include "platform/engine/signal.h"

namespace tavro {

class Host;
struct ApplicationSettings;

/// Fetches the version file, sends the player to the update page if it demands a newer game, and otherwise brings the
/// list of resources up to date.
class ProcedureCheckVersion : public ProcedureBase {
public:
    static constexpr std::string_view OfficialChannelId = "10001";

    /// Of the settings, it takes the store, the application's id and the advice on the server and on a key.
    ProcedureCheckVersion(Host& host, const ApplicationSettings& settings);

    /// This platform's folder on the resource server.
    static std::string GetPlatformPath();
    /// 1 when `a` is newer, -1 when older, else 0. A part that is missing or no number counts as 0.
    static int32_t CompareGameVersion(std::string_view a, std::string_view b);

private:
    void OnEnter() override;
    void OnUpdate(const FrameTime& time) override;
    void OnLeave() override { m_Subscriptions.clear(); }

    void RequestVersion();
    bool IsOwnRequest(const std::any& userData) const;
    void OnVersionFile(const std::string& text);
    void OnVersionRequestFailed(std::string_view errorMessage);
    void OpenUpdatePage() const;
    void UpdateVersion();
    void OnVersionListUpdated(const std::string& downloadUri);
    void OnVersionListFailed(const std::string& downloadUri, const std::string& errorMessage);
    void OnVersionListUntrusted(const std::string& downloadUri, const std::string& errorMessage);
    /// Its button asks for the version file again.
    void ShowRetryWindow(ConfirmType type = ConfirmType::Retry);

    Host& m_Host;
    const std::string m_StoreUrl;  ///< Unless the launch settings name another.
    const std::string m_ApplicationId;
    const std::string m_ServerAdvice;
    const std::string m_KeyAdvice;
    bool m_LatestVersionComplete = false;
    std::optional<VersionInfo> m_VersionInfo;
    std::vector<Subscription> m_Subscriptions;
};

}  // namespace tavro
