/*
 * Decides whether the installed game and its list of resources are recent enough to go on. OnEnter
 * subscribes to the web events and asks for the version file; the reply leads to the update window
 * or to UpdateVersion, which has the resource manager fetch a new list if it needs one. The paths
 * that succeed meet in m_LatestVersionComplete, which OnUpdate polls before it changes state. A
 * failure leaves that flag false and shows a window whose button starts again at RequestVersion.
 */
#include "app/startup/procedure_check_version.h"

#include <algorithm>

#include "app/application_settings.h"
#include "app/constant.h"
#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/server/web_request_handler.h"
#include "app/startup/builtin_data_component.h"
#include "app/startup/procedure_update_resource.h"
#include "platform/engine/engine.h"
#include "platform/framework/base_component.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"
#include "platform/host/host.h"

namespace tavro {
namespace {

int32_t PartAt(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? ParseInt(parts[index]).value_or(0) : 0;
}

}  // namespace

// The texts are copied, so the settings may go away afterwards; the host is kept by reference and
// must outlive this step.
ProcedureCheckVersion::ProcedureCheckVersion(Host& host, const ApplicationSettings& settings)
    : m_Host(host),
      m_StoreUrl(settings.StoreUrl),
      m_ApplicationId(settings.ApplicationId),
      m_ServerAdvice(settings.ServerAdvice),
      m_KeyAdvice(settings.KeyAdvice) {}

std::string ProcedureCheckVersion::GetPlatformPath() {
    return Engine::Current().Device.Platform == "IPhonePlayer" ? "ios_zh" : "android_zh";
}

// Parts are compared as numbers from the left, and the first difference decides: 1.10.0 against
// 1.9.5 gives 1, since 10 is more than 9, though as text it would sort lower. The shorter version
// is filled up with zeros, so 1.2 equals 1.2.0.
int32_t ProcedureCheckVersion::CompareGameVersion(std::string_view a, std::string_view b) {
    const std::vector<std::string> partsOfA = Split(a, '.');
    const std::vector<std::string> partsOfB = Split(b, '.');
    for (size_t index = 0; index < std::max(partsOfA.size(), partsOfB.size()); ++index) {
        const int32_t partOfA = PartAt(partsOfA, index);
        const int32_t partOfB = PartAt(partsOfB, index);
        if (partOfA != partOfB) return partOfA > partOfB ? 1 : -1;
    }
    return 0;
}

void ProcedureCheckVersion::OnEnter() {
    // Cleared on entry, or the result of an earlier visit would let OnUpdate leave before the new
    // reply is in.
    m_VersionInfo.reset();
    m_LatestVersionComplete = false;

    EventBus& events = *GameEntry::Event;
    // The bus carries the outcome of other web requests too, hence the test for the sender.
    // OnLeave drops both subscriptions, so a late reply no longer reaches this step.
    m_Subscriptions.push_back(events.Subscribe<WebRequestSucceededEvent>([this](const auto& reply) {
        if (IsOwnRequest(reply.UserData)) OnVersionFile(reply.ResponseBytes);
    }));
    m_Subscriptions.push_back(events.Subscribe<WebRequestFailedEvent>([this](const auto& failure) {
        if (IsOwnRequest(failure.UserData)) OnVersionRequestFailed(failure.ErrorMessage);
    }));
    RequestVersion();
}

void ProcedureCheckVersion::OnUpdate(const FrameTime& /*time*/) {
    if (!m_LatestVersionComplete) return;
    SettingStore& settings = *GameEntry::Setting;
    // When the wish is set, this update only clears it; the next one finds it false and changes
    // state.
    if (!settings.GetBool(Constant::Setting::NeedVerify)) return ChangeState<ProcedureUpdateResource>();

    // Every check verifies the files, so there is no more to do about this wish than to clear it.
    settings.SetBool(Constant::Setting::NeedVerify, false);
    settings.Save();
}

void ProcedureCheckVersion::RequestVersion() {
    const ServerDataComponent& server = *GameEntry::ServerData;
    const bool hasServer = !Trim(server.ResUrl).empty() && server.ResUrl != "none";
    // A reference into the resource manager: assigning to it changes where the manager downloads
    // from. Without a server the prefix stays as it was.
    std::string& prefix = GameEntry::Resource->UpdatePrefixUri;
    if (hasServer) prefix = JoinUri(server.ResUrl, GetPlatformPath());
    // With no server, or with "0" for no version file, there is nothing to compare against, and
    // the step counts as done.
    if (!hasServer || server.ResDir == "0") {
        m_LatestVersionComplete = true;
        return;
    }
    // A ResDir of 345 asks for version.345.json in the platform's folder. The user data is this
    // step's own pointer, by which IsOwnRequest knows the reply.
    GameEntry::WebRequest->AddWebRequest(JoinUri(prefix, Format("version.{0}.json", server.ResDir)),
                                         WebRequestHandler::UserData{this});
}

bool ProcedureCheckVersion::IsOwnRequest(const std::any& userData) const {
    // The pointer form of any_cast gives null for empty data or another type, where the other form
    // would throw. The type must match exactly what RequestVersion puts in.
    const auto* sender = std::any_cast<ProcedureCheckVersion*>(&userData);
    return sender && *sender == this;
}

void ProcedureCheckVersion::OnVersionFile(const std::string& text) {
    try {
        m_VersionInfo = FromJson<std::optional<VersionInfo>>(text);
        if (!m_VersionInfo) {
            Log::Warning("解析版本信息失败");
            return ShowRetryWindow();
        }
        const bool isOutdated =
            CompareGameVersion(GameEntry::Base->GameVersion(), m_VersionInfo->LatestGameVersion) < 0;
        // Both conditions are needed: a forced update from 1.3.9 to 1.4.0 stops here, while a game
        // already at 1.4.0 goes on to its resources.
        if (m_VersionInfo->ForceGameUpdate && isOutdated) {
            // The start-up stays here for good: only a newer game gets past.
            return GameEntry::BuiltinData->ShowConfirmWindow([this] { OpenUpdatePage(); }, ConfirmType::UpdateGame);
        }
        UpdateVersion();
    } catch (const std::exception& error) {
        // Whatever is thrown while the file is read or the list update is started ends like a
        // failed request, with a window to try again.
        OnVersionRequestFailed(error.what());
    }
}

void ProcedureCheckVersion::OnVersionRequestFailed(std::string_view errorMessage) {
    Log::Warning("请求版本信息失败 message '{0}'.", errorMessage);
    Advise(m_ServerAdvice);
    ShowRetryWindow();
}

void ProcedureCheckVersion::OpenUpdatePage() const {
    const SdkComponent& sdk = *GameEntry::Sdk;
    // A build without a channel name holds an empty optional, which equals no id, and so goes on
    // to the store. m_VersionInfo is present here, because the window that leads to this method
    // opens only after the file was read.
    if (sdk.GetChannelName() == OfficialChannelId) return m_Host.OpenUrl(m_VersionInfo->ForceGameUpdateUrl);

    // A store named by the launch settings goes before the one of the build; a blank one does not
    // count.
    const std::string& store = Trim(sdk.AppStore).empty() ? m_StoreUrl : sdk.AppStore;
    if (Trim(store).empty()) {
        // An address without a host would only be refused by the opener.
        return Log::Warning(
            "the update page cannot be opened: no store is named, by \"Store\" of gameinfo.json or "
            "by the build");
    }
    m_Host.OpenUrl(Format("{0}/store/apps/details?id={1}", store, m_ApplicationId));
}

void ProcedureCheckVersion::UpdateVersion() {
    ResourceManager& resources = *GameEntry::Resource;
    const int32_t latestVersion = m_VersionInfo->InternalResourceVersion;
    // The list is already the wanted one, so the step completes without a download.
    if (!resources.NeedsVersionList(latestVersion)) {
        Log::Info("Version List已是最新，版本 '{0}'", latestVersion);
        m_LatestVersionComplete = true;
        return;
    }

    Log::Info("需要获取新的Version List，本地版本 '{0}', 目标版本 '{1}'", resources.InternalResourceVersion(),
              latestVersion);
    const VersionListDigest digest{.Length = m_VersionInfo->VersionListLength,
                                   .HashCode = m_VersionInfo->VersionListHashCode,
                                   .ZipLength = m_VersionInfo->VersionListZipLength,
                                   .ZipHashCode = m_VersionInfo->VersionListZipHashCode};
    // One of three outcomes comes back later. The callbacks hold a plain pointer to this step,
    // which therefore has to live until then.
    resources.UpdateVersionList(latestVersion, digest,
                                {.Success = std::bind_front(&ProcedureCheckVersion::OnVersionListUpdated, this),
                                 .Failure = std::bind_front(&ProcedureCheckVersion::OnVersionListFailed, this),
                                 .Untrusted = std::bind_front(&ProcedureCheckVersion::OnVersionListUntrusted, this)});
}

void ProcedureCheckVersion::OnVersionListUpdated(const std::string& downloadUri) {
    m_LatestVersionComplete = true;
    // Recorded on success only, so a failed download leaves the earlier number in place.
    GameEntry::Setting->SetInt(Constant::Setting::InternalVersion, m_VersionInfo->InternalResourceVersion);
    Log::Info("获取Version List成功，地址：'{0}'", downloadUri);
}

void ProcedureCheckVersion::OnVersionListFailed(const std::string& downloadUri, const std::string& errorMessage) {
    Log::Warning("获取Version List失败，地址：'{0}' , message '{1}'.", downloadUri, errorMessage);
    Advise(m_ServerAdvice);
    ShowRetryWindow();
}

void ProcedureCheckVersion::OnVersionListUntrusted(const std::string& downloadUri, const std::string& errorMessage) {
    Log::Warning("获取Version List失败，地址：'{0}' , message '{1}'.", downloadUri, errorMessage);
    // An error, not a warning: no retry can mend it, and whoever set up the game has to hear of it.
    Log::Error("the resources on the server are not signed with the key that this game trusts");
    Advise(m_KeyAdvice);
    // The button asks for the version file again here too; only the kind of window differs.
    ShowRetryWindow(ConfirmType::WrongKey);
}

void ProcedureCheckVersion::ShowRetryWindow(ConfirmType type) {
    // Goes back to RequestVersion and not to OnEnter, which would subscribe a second time and so
    // handle each reply twice.
    GameEntry::BuiltinData->ShowConfirmWindow([this] { RequestVersion(); }, type);
}

}  // namespace tavro
