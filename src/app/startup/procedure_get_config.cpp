/*
 * Asks the platform server for the configuration, hands it to ServerDataComponent and picks the
 * next step. A good reply sets m_GetConfigComplete, and OnUpdate then goes to ILRuntime when
 * resources are read in place, to CheckVersion when they are updated from a server, or initialises
 * the packaged ones right here. m_StartInit marks that last path: from then on OnUpdate stays out,
 * and a configuration asked for again restarts the resources from ApplyConfig. Failures end in a
 * window whose button repeats the query.
 */
#include "app/startup/procedure_get_config.h"

#include "app/constant.h"
#include "app/game_entry.h"
#include "app/screen/ui_background.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/server/web_request_handler.h"
#include "app/startup/builtin_data_component.h"
#include "app/startup/procedure_check_version.h"
#include "app/startup/procedure_il_runtime.h"
#include "core/checked.h"
#include "hotupdate/game_bridge_component.h"
#include "hotupdate/ui/fgui_component.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/framework/base_component.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"

namespace tavro {
namespace {

constexpr size_t VersionPartCount = 3;

// Read anew for each query, so that a retry sends the values of that moment.
WebForm MakeDeviceForm() {
    SdkComponent& sdk = *GameEntry::Sdk;
    const ScreenInfo& screen = Engine::Current().Screen;
    return {{
        {"device_id", sdk.GetDeviceId()},
        {"device_brand", sdk.DeviceBrand},
        {"device_model", sdk.DeviceModel},
        {"processor_type", sdk.DeviceCpu},
        {"memory_size", sdk.DeviceMemory},
        {"operating_system", sdk.System},
        {"game_version", GameEntry::Base->GameVersion()},
        {"game_platform", sdk.Platform},
        {"language", sdk.Language},
        {"unity_version", std::string(Engine::Version)},
        {"sandbox_type", ""},
        {"screen_width", ToText(screen.Width)},
        {"screen_height", ToText(screen.Height)},
        {"screen_dpi", FloatToString(screen.Dpi)},
        {"screen_orientation", screen.OrientationName()},
        {"screen_resolution",
         Format("{0} x {1} @ {2}Hz", screen.DisplayWidth, screen.DisplayHeight, screen.RefreshRate)},
        {"network", sdk.Network},
    }};
}

void InitResourceHotVersion(std::string_view resDir) {
    std::string& hotVersion = GameEntry::ServerData->ResDir;
    // Only what follows the last "_" is kept: android_1.2.0_345 gives 345, and a text without "_"
    // stays whole. A blank one gives "0", which CheckVersion takes as no version file.
    hotVersion = Trim(resDir).empty() ? "0" : Split(resDir, '_').back();
    // A local version above 0 overrides the server's, so this has to come last.
    if (GameEntry::Sdk->LocalHotVer > 0) hotVersion = ToText(GameEntry::Sdk->LocalHotVer);
}

/// `body` is when the resources were packed, in seconds since 1970.
void ApplyLocalVersion(const std::string& body) {
    constexpr int64_t packingZoneOffset = 8 * 60 * 60;
    try {
        const int64_t packedAt = Require(ParseLong(body), "the local version's number");
        // The shift is for the log line only and shows the time as in UTC+8: a body of 0 would
        // read 1970-01-01 08:00:00. ResDir takes the body unshifted.
        const DateTime time = DateTime::FromTimestamp(packedAt + packingZoneOffset);
        Log::Info("获取本地版本: {0}， 打包时间：{1:04}-{2:02}-{3:02} {4:02}:{5:02}:{6:02}", body, time.Year,
                  time.Month, time.Day, time.Hour, time.Minute, time.Second);
        InitResourceHotVersion(body);
    } catch (const Error& error) {
        Log::Error("解析本地版本失败 {0}", error.what());
    }
}

// The duration runs from the latest StartDuration: the last configuration query for step 4, the
// start of the packaged resources for their step 5.
void ReportStep(int32_t id, const std::string& name) {
    GameEntry::Sdk->UpdateStepTime(id, name, GameEntry::TimeLog::GetDuration());
}

}  // namespace

// True when the game is at least the minimum: 1.10.2 passes 1.9.9 because 10 beats 9, and equal
// versions pass. Unlike CompareGameVersion, this one wants exactly three parts, so 1.2 is refused
// and not read as 1.2.0.
bool ProcedureGetConfig::CheckVersionEnable(std::string_view gameVersion, std::string_view minVersion) {
    const std::vector<std::string> game = Split(gameVersion, '.');
    const std::vector<std::string> least = Split(minVersion, '.');
    if (game.size() != VersionPartCount || least.size() != VersionPartCount) return false;

    for (size_t index = 0; index < VersionPartCount; ++index) {
        // A part that is no number raises an error, which OnWebGetConfigSuccess turns into a
        // retry. Parts after the first difference are not read at all.
        const int32_t gamePart = Require(ParseInt(game[index]), "a number in the game's version");
        const int32_t leastPart = Require(ParseInt(least[index]), "a number in min_ver");
        if (gamePart != leastPart) return gamePart > leastPart;
    }
    return true;
}

void ProcedureGetConfig::RequestLocalVersion() {
    const auto now = std::chrono::floor<std::chrono::milliseconds>(Engine::Current().Backend.Now());
    const std::string query = Format("LocalVersion?time={0}", now.time_since_epoch().count());
    const auto succeed = [this](const WebRequestSucceededEvent& reply) {
        ApplyLocalVersion(reply.ResponseBytes);
        m_GetConfigComplete = true;
    };
    const auto fail = [this](const WebRequestFailedEvent& failure) {
        Log::Error("获取本地版本失败 message '{0}'.", failure.ErrorMessage);
        m_GetConfigComplete = true;
    };
    GameEntry::WebRequest->AddWebRequest(JoinUri(GameEntry::Sdk->AppCdn, query), {.Success = succeed, .Failure = fail});
}

void ProcedureGetConfig::OnUpdate(const FrameTime& /*time*/) {
    // Initialising the packaged resources can outlast this frame while the step stays current.
    // Without the second test, each further update would report step 4 and start them again.
    if (!m_GetConfigComplete || m_StartInit) return;
    GameEntry::GameBridge->TrackNewGuideEvent("get_config_success");
    ReportStep(4, "请求游戏配置");

    if (GameEntry::Base->ReadsResourcesInPlace) {
        ReportStep(5, "下载资源目录（编辑器环境跳过）");
        return ChangeState<ProcedureILRuntime>();
    }
    // Only packaged resources skip the version check; they are complete with the game and are
    // initialised within this step.
    if (GameEntry::Resource->Mode() != ResourceMode::Package) return ChangeState<ProcedureCheckVersion>();

    StartPackagedResources();
}

void ProcedureGetConfig::OnEnter() {
    // Only here: a query asked again reports the step of the first no more.
    m_GetConfigComplete = false;
    m_StartInit = false;
    GetServerConfig();
}

void ProcedureGetConfig::GetServerConfig() {
    // Restarted for each query, so the time reported for step 4 leaves out earlier failed attempts
    // and the wait at the window.
    GameEntry::TimeLog::StartDuration();
    GameEntry::FGUI->Background->TweenProgress(10, 0.2f);

    const std::string address = GameEntry::BuiltinData->GetConfigUrl();
    const auto succeed = [this](const WebRequestSucceededEvent& reply) { OnWebGetConfigSuccess(reply.ResponseBytes); };
    const auto fail = [this](const WebRequestFailedEvent& failure) {
        Log::Error("获取平台配置失败 message '{0}'.", failure.ErrorMessage);
        FailToGetConfig();
    };
    Log::Info("获取平台配置 Request: {0}", address);
    GameEntry::WebRequest->AddWebRequest(address, MakeDeviceForm(), {.Success = succeed, .Failure = fail});
}

void ProcedureGetConfig::OnWebGetConfigSuccess(const std::string& text) {
    Log::Info("获取平台配置 Response: {0}", text);
    try {
        ApplyConfig(text);
    } catch (const std::exception& error) {
        // Catches what ApplyConfig raises, such as for a missing min_ver or a version part that is
        // no number, so that the player gets the retry window.
        Log::Error("解析平台配置失败 {0}", error.what());
        FailToGetConfig();
    }
}

void ProcedureGetConfig::ApplyConfig(const std::string& text) {
    const auto reply = FromJson<std::shared_ptr<ServerConfigInfo>>(text);
    // Three ways to have no configuration: an empty reply, a refusal by the server, or an answer
    // without data.
    if (!reply || !reply->status || !reply->data) {
        Log::Error("解析平台配置失败");
        return FailToGetConfig();
    }

    ServerDataComponent& server = *GameEntry::ServerData;
    // Stored before the Init calls, since they read it through the component; in the other order
    // they would work on the previous reply or on none.
    server.ServerConfigInfo = reply;
    InitResourceHotVersion(reply->data->res_dir);
    server.InitResUrl();
    server.InitTimeOffset();
    server.InitInspectEnv();

    // A game that is too old gets a window that only repeats the query. m_GetConfigComplete is not
    // set, so OnUpdate goes no further until a reply accepts this version.
    if (!CheckVersionEnable(GameEntry::Base->GameVersion(), Require(reply->data->min_ver, "min_ver"))) {
        return GameEntry::BuiltinData->ShowRestartGameWindow([this] { GetServerConfig(); });
    }
    // On the first pass this flag is all that is needed, and the next OnUpdate carries on.
    m_GetConfigComplete = true;
    // Asked again after the packaged resources failed to start: step 4 is reported already.
    if (m_StartInit) StartPackagedResources();
}

void ProcedureGetConfig::FailToGetConfig() {
    Advise(m_ServerAdvice);
    ShowRetryWindow();
}

void ProcedureGetConfig::ShowRetryWindow() {
    // Also used when the packaged resources fail, so a retry there fetches the whole configuration
    // again and may bring another ResDir.
    GameEntry::BuiltinData->ShowConfirmWindow([this] { GetServerConfig(); }, ConfirmType::Retry);
}

void ProcedureGetConfig::StartPackagedResources() {
    // Set before the work begins and left set on failure, because ApplyConfig looks at it to know
    // that a retry has to start the resources itself.
    m_StartInit = true;
    GameEntry::FGUI->Background->TweenProgress(40, 2);
    InitVersionResource();
}

void ProcedureGetConfig::InitVersionResource() {
    const std::string& resDir = GameEntry::ServerData->ResDir;
    // "0" is a number and passes; a directory such as android_beta leaves "beta" and ends in the
    // retry window.
    const std::optional<int64_t> hotVersion = ParseLong(resDir);
    if (!hotVersion) {
        Log::Error("the resource directory '{0}' is not a number", resDir);
        return ShowRetryWindow();
    }
    GameEntry::TimeLog::StartDuration();
    // The number is bound by value, so the callback logs the version that was asked for even if
    // ResDir changes meanwhile.
    GameEntry::Resource->InitResources(*hotVersion,
                                       std::bind_front(&ProcedureGetConfig::OnResourcesInitialized, this, *hotVersion));
}

void ProcedureGetConfig::OnResourcesInitialized(int64_t hotVersion, const std::string& errorMessage) {
    // An empty message means success.
    if (!errorMessage.empty()) {
        Log::Error("the resources cannot be initialised: {0}", errorMessage);
        return ShowRetryWindow();
    }
    ReportStep(5, "下载资源目录");
    // Read before the new number overwrites it below; here it serves the log line alone.
    const int32_t lastVersion = GameEntry::Setting->GetInt(Constant::Setting::InternalVersion);
    const int32_t version = GameEntry::Resource->InternalResourceVersion();
    Log::Info("Internal Last = {0}, Now = {1}, Remote = {2}", lastVersion, version, hotVersion);
    GameEntry::Setting->SetInt(Constant::Setting::InternalVersion, version);
    ChangeState<ProcedureILRuntime>();
}

}  // namespace tavro
