#include "app/server/error_report_component.h"

#include <utility>

#include "app/game_entry.h"
#include "app/sdk/sdk_component.h"
#include "app/server/server_data_component.h"
#include "app/server/web_request_handler.h"
#include "core/checked.h"
#include "platform/engine/guarded.h"
#include "platform/framework/base_component.h"

namespace tavro {
namespace {

bool CanReport() {
    return GameEntry::WebRequest->TotalAgentCount() > 0 && GameEntry::ServerData &&
           !GameEntry::ServerData->ErrorUrl().empty();
}

/// The log keeps no stack, but a script's error ends with its traceback. Empty for any other message.
std::string TracebackIn(std::string_view message) {
    const size_t start = message.find("stack traceback:");
    return start == message.npos ? std::string() : std::string(message.substr(start));
}

WebForm MakeReport(const std::string& logMessage, const std::string& stackTrace) {
    const BaseComponent& base = *GameEntry::Base;
    const ServerDataComponent& server = *GameEntry::ServerData;
    return {{
        {"device_id", GameEntry::Sdk->GetDeviceId()},
        {"platform", server.Platform()},
        {"channel", server.Channel()},
        {"pkg_ver", base.GameVersion()},
        {"res_ver", ToText(base.ReadsResourcesInPlace ? -1 : base.InternalGameVersion())},
        {"message", logMessage},
        {"stack", stackTrace},
        {"account", server.Account},
        {"server_id", ToText(server.ServerId)},
        {"uin", ToText(server.Uin)},
    }};
}

}  // namespace

void ErrorReportComponent::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                                LogLevel logType) {
    if (logType < LogLevel::Error || m_IsInDelegate) return;
    if (Count(m_ReportSet) >= MsgLimitCount || m_ReportSet.contains(logMessage)) return;

    TellDelegate(logMessage);
    if (!CanReport()) return;  // Unrecorded, so that the same error is reported once it can be.
    m_ReportSet.insert(logMessage);
    GameEntry::WebRequest->AddWebRequest(GameEntry::ServerData->ErrorUrl(), MakeReport(logMessage, stackTrace));
}

void ErrorReportComponent::OnStart() {
    m_NextSink = Log::SetSink([this](LogLevel level, std::string_view message) {
        if (*m_NextSink) (*m_NextSink)(level, message);
        if (level >= LogLevel::Error) OnLogMessageReceived(std::string(message), TracebackIn(message), level);
    });
}

void ErrorReportComponent::OnUpdate(const FrameTime& time) {
    m_ResetTime += time.UnscaledDelta;
    if (m_ResetTime < static_cast<float>(ResetInterval)) return;
    m_ReportSet.clear();
    m_ResetTime = 0;
}

void ErrorReportComponent::OnDestroy() {
    if (m_NextSink) Log::SetSink(*std::exchange(m_NextSink, std::nullopt));
}

/// What the delegate itself logs or raises must not come back here, or one error would never end.
void ErrorReportComponent::TellDelegate(const std::string& logMessage) {
    const OnErrorMessageDelegate delegate = ErrorMessageDelegate;  // A copy, since it may replace itself.
    if (!delegate) return;
    m_IsInDelegate = true;
    RunGuarded([&] { delegate(logMessage); });
    m_IsInDelegate = false;
}

}  // namespace tavro
